/*
 * Writes an object as a block that begins with its class name, and turns such a block back into an
 * object. On reading, Prepare finds the class by alias or full name and creates the object, and
 * Deserialize then lets it read its own entries. The aliases sit in a shared table that is rebuilt
 * when the number of registered classes has changed.
 */
#include "base/serialization/serializable_packer.h"

#include "base/serialization/type_name_packer.h"
#include "base/utilities/type_discovery.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"

#include <map>

namespace Kovalt::inline Serialization {
namespace {

// The short names that stored text may use. Of two classes with one alias the later wins.
class AliasTable {
public:
    // A differing class count marks the table as stale, so an alias registered after an earlier
    // lookup is still found.
    const Type* Find(std::string_view alias) {
        if (classCount != ClassRegistry::Instance().Count())
            Discover();
        const auto found = types.find(alias);
        return found == types.end() ? nullptr : found->second;
    }

private:
    void Discover() {
        types.clear();
        // An abstract class gets no alias, since Prepare could not create an object of it.
        for (const Type* type : Utils::FindInheritorTypes<ISerializable>(true, true))
            if (const auto* mark = Utils::GetAttribute<SerializeShort>(*type);
                mark && !type->IsAbstract())
                types[mark->Alias(*type)] = type;
        classCount = ClassRegistry::Instance().Count();
    }

    // The keys are views of text held by the attributes or the types, which must outlive the
    // table.
    std::map<std::string_view, const Type*> types;
    std::size_t classCount = 0;
};

// An alias takes precedence over a full name of the same spelling.
const Type* FindType(std::string_view key) {
    const Type* const aliased = Global<AliasTable>().Find(key);
    return aliased ? aliased : TypeNamePacker::UnpackType(key);
}

} // namespace

const Type& SerializablePacker::ClassOf(const ISerializable& serializable) {
    const Type& type = TypeOf(serializable);
    if (!TypeOf<ISerializable>().IsAssignableFrom(type))
        throw UnregisteredClassError("The class " + type.FullName() +
                                     " is not registered as serializable");
    return type;
}

void SerializablePacker::PackValue(const ISerializable& serializable, Writer& writer) const {
    // The closing brace is written when this writer goes out of scope, after the object's own
    // entries.
    Writer block = writer.Subwriter();
    block.Write(typeKey, TypeNamePacker::PackType(ClassOf(serializable)));
    serializable.Serialize(block);
}

std::shared_ptr<ISerializable> SerializablePacker::Prepare(const Reader& entry) const {
    const Reader::Entry* const name = entry.FindEntry(typeKey);
    // A missing entry, a key without a value and an empty text are all refused here.
    if (!name || !name->value || name->value->empty())
        throw FormatError("'type' parameter is empty or doesn't exist");
    name->use = Reader::Entry::Use::Read;
    const Type* const type = FindType(*name->value);
    if (!type)
        throw FormatError("Uknown type for deserialization: " + *name->value);
    return type->Create<ISerializable>();
}

void SerializablePacker::Deserialize(ISerializable& prepared, const Reader& reader) const {
    prepared.Deserialize(reader);
}

} // namespace Kovalt::inline Serialization
