#pragma once

#include "base/serialization/reader.h"
#include "base/serialization/type_name_packer.h"
#include "base/serialization/writer.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Serialization {

// A list of objects of the class T that is itself a stored object.
template <class T>
class SerializableContainer : public virtual ISerializable {
public:
    // Lets stored text name this container. T must be registered already.
    static void Register(CodeModule& module) {
        module.AddClass<SerializableContainer, ISerializable>(
            TypeNamePacker::GenericName<T>("Kovalt.Serialization.SerializableContainer"));
    }

    void Serialize(Writer& writer) const override { writer.Write("items", items); }
    void Deserialize(const Reader& reader) override {
        items = reader.ReadCollection<std::shared_ptr<T>>("items").ToList();
    }

    std::vector<std::shared_ptr<T>> items;
};

} // namespace Kovalt::inline Serialization
