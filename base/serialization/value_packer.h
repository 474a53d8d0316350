#pragma once

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

#include <string_view>
#include <typeindex>

namespace Kovalt::inline Serialization {

// Turns the values of one type into entries and back. A packer is put to work by registering its
// class as one that implements this interface. One instance serves the process and keeps no state.
class IValuePacker {
public:
    virtual ~IValuePacker() = default;

    virtual bool IsSuitable(std::type_index type) const = 0;
    // Writes one entry, without key and colon when the key is empty. Failures go to Log, and what
    // was written until then stays; only an object of an unregistered class raises.
    virtual void Pack(std::string_view key, ValueRef obj, Writer& writer) const = 0;
    // Reads an entry that is not empty. The result stays null when this raises, and when the
    // target is of another type.
    virtual void Unpack(const Reader& entry, const UnpackTarget& target) const = 0;
};

// The steps of writing an entry that do not depend on its type.
class ValuePackerBase : public IValuePacker {
public:
    bool IsSuitable(std::type_index type) const final { return type == packedType; }
    void Pack(std::string_view key, ValueRef obj, Writer& writer) const final;

protected:
    explicit ValuePackerBase(std::type_index packedType) : packedType(packedType) {}

private:
    virtual bool Skips(const void* value) const = 0;
    virtual void PackAt(const void* value, Writer& writer) const = 0;

    std::type_index packedType;
};

// The base of the packer of T.
template <class T>
class ValuePacker : public ValuePackerBase {
public:
    ValuePacker() : ValuePackerBase(typeid(T)) {}

    void Unpack(const Reader& entry, const UnpackTarget& target) const override {
        Deliver(UnpackValue(entry), target);
    }

    // True for a value that is left out of the text, key and all.
    virtual bool SkipDefaultValue(const T& /*value*/) const { return false; }
    // Writes what follows the colon: one quoted text or one block.
    virtual void PackValue(const T& value, Writer& writer) const = 0;
    // Raising fails the read with a report; returning null fails it without one.
    virtual Unpacked<T> UnpackValue(const Reader& entry) const = 0;

protected:
    void Deliver(Unpacked<T> value, const UnpackTarget& target) const {
        if (IsSuitable(target.type))
            *static_cast<Unpacked<T>*>(target.result) = std::move(value);
    }

private:
    bool Skips(const void* value) const final {
        return SkipDefaultValue(*static_cast<const T*>(value));
    }
    void PackAt(const void* value, Writer& writer) const final {
        PackValue(*static_cast<const T*>(value), writer);
    }
};

// A packer that creates its value before filling it, so that the caller's setup runs in between.
// The value belongs to the one read, so a setup may itself read, and a failure harms no earlier
// result.
template <class T>
class IValuePackerPreset : public ValuePacker<T> {
public:
    void Unpack(const Reader& entry, const UnpackTarget& target) const final {
        if (this->IsSuitable(target.type))
            this->Deliver(PrepareAndFill(entry, target.setup), target);
    }
    Unpacked<T> UnpackValue(const Reader& entry) const final { return PrepareAndFill(entry, {}); }

    // Creates the value, or raises.
    virtual Unpacked<T> Prepare(const Reader& entry) const = 0;
    virtual void Deserialize(T& prepared, const Reader& reader) const = 0;

private:
    Unpacked<T> PrepareAndFill(const Reader& entry, const std::function<void(void*)>& setup) const {
        Unpacked<T> prepared = Prepare(entry);
        if (setup)
            setup(std::addressof(*prepared));
        Deserialize(*prepared, entry);
        return prepared;
    }
};

// Stores a class that cannot write itself as a block of keyed entries, without a "type".
template <class T>
class ExternalValuePacker : public IValuePackerPreset<T> {
public:
    Unpacked<T> Prepare(const Reader& /*entry*/) const override { return T(); }

    void PackValue(const T& value, Writer& writer) const final {
        Writer block = writer.Subwriter();
        Serialize(value, block);
    }

    virtual void Serialize(const T& value, Writer& writer) const = 0;
};

} // namespace Kovalt::inline Serialization
