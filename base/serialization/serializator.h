#pragma once

#include "base/serialization/reader.h"
#include "base/serialization/text_format.h"
#include "base/serialization/writer.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace Kovalt::inline Serialization {

// Converts whole values to text and back.
namespace Serializator {

// A space and the value's text; the space alone when no packer accepts the value. Raises
// NullReferenceError for a null value. The layout is the same with and without `tabultaion`.
template <class T>
std::string ToTextData(const T& value, bool tabultaion = false) {
    std::string text;
    Writer writer(text, Writer::root);
    writer.SetTabulation(tabultaion);
    if (GetPacker(value))
        writer.WriteItem(value);
    // A copy, so that the root's closing line feed is not part of it.
    return writer.ToString();
}

// The text of an object, which is empty for null.
std::string ToRaw(const ISerializable* serializable);

// Lets an existing object read the text, whatever class that names. An empty text leaves the
// object alone. What its Deserialize raises reaches the caller.
void FromTextData(ISerializable& serializable, std::string_view textData);

// A new object of the class that the text names. Null for an empty text, and after a failure,
// which goes to Log. Raises InvalidCastError, without calling `setup`, when the object is no M.
template <class M = ISerializable>
std::shared_ptr<M> FromTextData(std::string_view textData,
                                const ReadSetup<std::shared_ptr<M>>& setup = {}) {
    const std::shared_ptr<ISerializable> object =
        Reader(textData).ReadSerializable([&setup](ISerializable& prepared) {
            if (setup.call && dynamic_cast<M*>(&prepared))
                setup.call(&prepared);
        });
    std::shared_ptr<M> result = std::dynamic_pointer_cast<M>(object);
    if (object && !result)
        PackingDetail::ThrowInvalidCast(*object, typeid(M));
    return result;
}

} // namespace Serializator

inline namespace ISerializableExtensions {

// A deep copy through text, of the source's run-time class. What Serialize does not write keeps the
// constructor's values. Raises InvalidOperationError when that class is not registered.
std::shared_ptr<ISerializable> Clone(const ISerializable& serializable);

template <std::derived_from<ISerializable> M>
std::shared_ptr<M> Clone(const M& serializable) {
    return std::dynamic_pointer_cast<M>(Clone(static_cast<const ISerializable&>(serializable)));
}

// Null gives null.
template <std::derived_from<ISerializable> M>
std::shared_ptr<std::remove_const_t<M>> Clone(const std::shared_ptr<M>& serializable) {
    return serializable ? Clone(*serializable) : nullptr;
}

} // namespace ISerializableExtensions

} // namespace Kovalt::inline Serialization
