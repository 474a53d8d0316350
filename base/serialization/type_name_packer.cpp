/*
 * Translates between registered classes and the names that stored text uses for them, including
 * the composed names of template instantiations.
 */
#include "base/serialization/type_name_packer.h"

#include "base/serialization/serializable.h"
#include "engine/core/errors.h"

namespace Kovalt::inline Serialization {

SerializeAs::SerializeAs(std::string key) : key(std::move(key)) {
    // The parameter has been moved from, so the check must read the member.
    if (this->key.empty())
        throw NullReferenceError("key");
}

const Type* TypeNamePacker::UnpackType(std::string_view key) {
    // A generic class is registered under its whole name, so a name is never taken apart.
    constexpr std::string_view noArguments = "<>";
    // "Kovalt.Page<>" is looked up as "Kovalt.Page".
    if (key.ends_with(noArguments))
        key.remove_suffix(noArguments.size());
    const Type* const type = ClassRegistry::Instance().Find(key);
    return type && TypeOf<ISerializable>().IsAssignableFrom(*type) ? type : nullptr;
}

std::string TypeNamePacker::GenericName(std::string_view name,
                                        std::initializer_list<const Type*> arguments) {
    std::string list;
    // Arguments A and B give "Name<A,B>", with no space after the comma.
    for (const Type* argument : arguments)
        list += (list.empty() ? "" : ",") + PackType(*argument);
    return std::string(name) + '<' + list + '>';
}

} // namespace Kovalt::inline Serialization
