/*
 * Builds materials from data and gives access to their properties by name. Load checks the keys,
 * then overwrites just the members that the definition names, so the defaults in Material apply to
 * the rest. The same name constants serve as keys in a definition and as arguments of the property
 * methods, which return references that the caller can write through.
 */
#include "engine/drawing/material.h"

#include "engine/scene/field_table.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {

static EnumNameList<BlendMode> EnumNames(BlendMode) {
    return {{"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}};
}

static EnumNameList<Shading> EnumNames(Shading) {
    return {{"plain", Shading::Plain},
            {"patterned", Shading::Patterned},
            {"framed", Shading::Framed},
            {"distance field", Shading::DistanceField}};
}

namespace {

constexpr std::string_view mainName = "_MainTex";
constexpr std::string_view secondName = "_Tex";
constexpr std::string_view tintName = "_TintColor";
constexpr std::string_view sizeName = "_Size";

[[noreturn]] void FailUnknown(std::string_view kind, std::string_view property) {
    throw ArgumentError(fmt::format("A material has no {} named '{}'", kind, property));
}

// `value` keeps what it had when the key is missing, so callers set a default by initialising it
// first.
template <class T>
void ReadIfGiven(const DataNode& map, std::string_view key, T& value) {
    if (const DataNode* const node = map.Find(key))
        value = ReadValue<T>(*node);
}

// The texture's name alone, or a map.
TextureUse ReadTextureUse(const DataNode& node) {
    // A bare name keeps the default scale and offset.
    if (!node.IsMap())
        return {ReadValue<std::shared_ptr<const Texture>>(node)};
    node.AllowKeys({"texture", "scale", "offset"});
    TextureUse use;
    ReadIfGiven(node, "texture", use.texture);
    ReadIfGiven(node, "scale", use.scale);
    ReadIfGiven(node, "offset", use.offset);
    return use;
}

} // namespace

std::shared_ptr<Material> Material::Load(const DataNode& definition) {
    definition.AllowKeys({"blend", "shading", mainName, secondName, tintName, sizeName});
    auto material = std::make_shared<Material>();
    ReadIfGiven(definition, "blend", material->blend);
    ReadIfGiven(definition, "shading", material->shading);
    ReadIfGiven(definition, tintName, material->tint);
    ReadIfGiven(definition, sizeName, material->size);
    // Going through TextureProperty keeps the pairing of names and members in one place.
    for (const std::string_view property : {mainName, secondName})
        if (const DataNode* const node = definition.Find(property))
            material->TextureProperty(property) = ReadTextureUse(*node);
    return material;
}

// Renderer::CurrentMaterial returns a reference into this material, so it has to outlive the call.
// Callers dereference the pointer without a check for null.
const std::shared_ptr<const Material>& Material::Default() {
    struct Holder {
        std::shared_ptr<const Material> material = std::make_shared<Material>();
    };
    return Global<Holder>().material;
}

TextureUse& Material::TextureProperty(std::string_view property) {
    if (property != mainName && property != secondName)
        FailUnknown("texture", property);
    // Past the check, a name that is not the main one can only be the second.
    return property == mainName ? main : second;
}

Color& Material::ColorProperty(std::string_view property) {
    if (property != tintName)
        FailUnknown("colour", property);
    return tint;
}

Vector4& Material::VectorProperty(std::string_view property) {
    if (property != sizeName)
        FailUnknown("vector", property);
    return size;
}

} // namespace Kovalt::inline Engine
