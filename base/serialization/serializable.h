#pragma once

#include <string>

namespace Kovalt::inline Serialization {

class Reader;
class Writer;

// An object that is stored as a block of keyed entries. A derived class writes and reads the keys
// of its base class first. A class that others derive from inherits this interface virtually,
// because they may meet it again through ISerializableID.
class ISerializable {
public:
    virtual ~ISerializable() = default;

    virtual void Serialize(Writer& writer) const = 0;
    virtual void Deserialize(const Reader& reader) = 0;
};

// A stored object that catalogues can look up by a text.
class ISerializableID : public virtual ISerializable {
public:
    virtual const std::string& ID() const = 0;
    virtual void SetID(std::string id) = 0;
};

} // namespace Kovalt::inline Serialization
