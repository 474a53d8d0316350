#pragma once

#include "framework/behaviours/base_behaviour.h"

namespace Kovalt::inline Engine {

struct Sprite;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Shapes {

struct MeshAsset;

} // namespace Kovalt::inline Shapes

namespace KMatchThree::inline Core {

using namespace Kovalt;

// A part of a layered content's body that changes with the number of layers the content has
// left. Each trigger stands for one layer number and hears whether the count is below, at or
// above it.
class LayerTrigger : public BaseBehaviour {
public:
    static void Describe(FieldTable<LayerTrigger>& table);

    // Tells every trigger on the object and below it, inactive ones too, of the content's count.
    static void Trigger(const SceneObject& parent, int layer);
    void SetLayer(int value);

    // The layer number that it stands for.
    int layer = 1;

protected:
    // The content has more layers than this trigger's number: it is below the count.
    virtual void OnLayerBelow() {}
    virtual void OnLayer() {}
    virtual void OnLayerAbove() {}
};

// Gives the mesh component of its object its mesh when the count reaches its layer.
class ReshapeLayerTrigger final : public LayerTrigger {
public:
    static void Describe(FieldTable<ReshapeLayerTrigger>& table);

    std::shared_ptr<const MeshAsset> meshAsset;

private:
    void OnLayer() override;
};

// Shows or hides its own object by the side of its layer on which the count lies. With the
// defaults the object is shown while the content has at least `layer` layers.
class SetActiveLayerTrigger final : public LayerTrigger {
public:
    static void Describe(FieldTable<SetActiveLayerTrigger>& table);

    bool less = true;
    bool equal = true;
    bool greater = false;

private:
    void OnLayerBelow() override { SetActive(less); }
    void OnLayer() override { SetActive(equal); }
    void OnLayerAbove() override { SetActive(greater); }
};

// Gives the sprite renderer of its object its sprite when the count reaches its layer.
class SpriteLayerTrigger final : public LayerTrigger {
public:
    static void Describe(FieldTable<SpriteLayerTrigger>& table);

    std::shared_ptr<const Sprite> sprite;

private:
    void OnLayer() override;
};

} // namespace KMatchThree::inline Core
