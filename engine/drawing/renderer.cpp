/*
 * Decides which material a renderer draws with: its own copy if there is one, else the shared one,
 * else the default.
 */
#include "engine/drawing/renderer.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

static EnumNameList<Masking> EnumNames(Masking) {
    return {{"none", Masking::None}, {"inside", Masking::Inside}, {"outside", Masking::Outside}};
}

void Renderer::Describe(FieldTable<Renderer>& table) {
    table.Property("material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial);
    table.Field("masking", &Renderer::masking);
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    sharedMaterial = std::move(material);
    // CurrentMaterial prefers the copy, so one left here would hide the new material.
    instance.reset();
}

Material& Renderer::InstanceMaterial() {
    // The copy is made on first use, and changes to it stay with this renderer.
    if (!instance)
        instance = std::make_unique<Material>(CurrentMaterial());
    return *instance;
}

const Material& Renderer::CurrentMaterial() const {
    if (instance)
        return *instance;
    return sharedMaterial ? *sharedMaterial : *Material::Default();
}

} // namespace Kovalt::inline Engine
