/*
 * Converts objects to text and back where no template is needed. Clone combines both directions:
 * it writes the source to text and has a new object read it.
 */
#include "base/serialization/serializator.h"

#include "base/serialization/serializable_packer.h"

namespace Kovalt::inline Serialization {

std::string Serializator::ToRaw(const ISerializable* serializable) {
    return serializable ? ToTextData(*serializable) : std::string();
}

void Serializator::FromTextData(ISerializable& serializable, std::string_view textData) {
    if (!textData.empty())
        serializable.Deserialize(Reader(textData));
}

std::shared_ptr<ISerializable> ISerializableExtensions::Clone(const ISerializable& serializable) {
    // Asking for the class first makes an unregistered one raise before text is produced.
    auto copy = SerializablePacker::ClassOf(serializable).Create<ISerializable>();
    Serializator::FromTextData(*copy, Serializator::ToTextData(serializable));
    return copy;
}

} // namespace Kovalt::inline Serialization
