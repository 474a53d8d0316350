#pragma once

#include "base/serialization/value_packer.h"
#include "engine/reflection/type.h"

namespace Kovalt::inline Serialization {

// Stores an object as a block whose first entry names its class.
class SerializablePacker : public IValuePackerPreset<ISerializable> {
public:
    static constexpr std::string_view typeKey = "type";

    // The run-time class of an object. Raises InvalidOperationError unless that very class is
    // registered as serializable: its text could never be read back.
    static const Type& ClassOf(const ISerializable& serializable);

    void PackValue(const ISerializable& serializable, Writer& writer) const override;
    std::shared_ptr<ISerializable> Prepare(const Reader& entry) const override;
    void Deserialize(ISerializable& prepared, const Reader& reader) const override;
};

} // namespace Kovalt::inline Serialization
