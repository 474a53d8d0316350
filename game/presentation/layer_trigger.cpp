/*
 * Passes a layer count to the triggers under an object and lets them react to it. Trigger hands
 * the count to SetLayer, which compares it with the trigger's own number and calls one of three
 * hooks. Subclasses override the hooks to swap a mesh, swap a sprite or switch their object.
 */
#include "game/presentation/layer_trigger.h"

#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/field_table.h"
#include "framework/shapes/mesh_asset.h"

namespace KMatchThree::inline Core {

void LayerTrigger::Describe(FieldTable<LayerTrigger>& table) {
    table.Field("layer", &LayerTrigger::layer);
}

void LayerTrigger::Trigger(const SceneObject& parent, int layer) {
    // A trigger may switch its own object off, and is still found the next time.
    for (const Handle<LayerTrigger>& trigger :
         parent.GetComponentsInChildren<LayerTrigger>(Inactive::Include))
        if (trigger)
            trigger->SetLayer(layer);
}

void LayerTrigger::SetLayer(int value) {
    // With `layer` 2, a count of 3 calls OnLayerBelow, 2 calls OnLayer and 1 calls OnLayerAbove.
    if (layer < value)
        OnLayerBelow();
    else if (layer > value)
        OnLayerAbove();
    else
        OnLayer();
}

void ReshapeLayerTrigger::Describe(FieldTable<ReshapeLayerTrigger>& table) {
    table.Field("meshAsset", &ReshapeLayerTrigger::meshAsset);
}

// Needs an exact match: a count that goes straight from 3 to 1 leaves a trigger for 2 without its
// mesh.
void ReshapeLayerTrigger::OnLayer() {
    if (const Handle<IMeshAssetComponent> mesh = Object().GetComponent<IMeshAssetComponent>())
        mesh->SetMeshAsset(meshAsset);
}

void SetActiveLayerTrigger::Describe(FieldTable<SetActiveLayerTrigger>& table) {
    table.Field("less", &SetActiveLayerTrigger::less);
    table.Field("equal", &SetActiveLayerTrigger::equal);
    table.Field("greater", &SetActiveLayerTrigger::greater);
}

void SpriteLayerTrigger::Describe(FieldTable<SpriteLayerTrigger>& table) {
    table.Field("sprite", &SpriteLayerTrigger::sprite);
}

void SpriteLayerTrigger::OnLayer() {
    if (const Handle<SpriteRenderer> renderer = GetSpriteRenderer())
        renderer->sprite = sprite;
}

} // namespace KMatchThree::inline Core
