#pragma once

#include "engine/math/vector.h"
#include "engine/scene/handle.h"

#include <functional>
#include <vector>

namespace Kovalt::inline Engine {

class SceneObject;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Controls {

// Something that can be picked by its place. `mode` is the control mode of the register that asks.
class ICastable {
public:
    virtual ~ICastable() = default;

    // In the coordinate system of its register. It need not be an item's own position.
    virtual Vector2 ClickPosition() const = 0;
    virtual bool IsAvaliableForClick(int mode) const = 0;
};

// Something that answers a tap near its place.
class IClickable : public virtual ICastable {
public:
    virtual float ClickableRadius() const = 0;
    virtual void OnClick(int mode) = 0;
    // A finger came down on it (true), or has left it again (false), whether or not that makes a
    // click. It lets a thing answer the touch at once; most need no word of it.
    virtual void OnPress(bool /*down*/) {}
};

// Finds, among the pickable things of a space, the one nearest to a point. It owns none of them.
// Of two that are equally near, the one registered first wins.
class Clickables {
public:
    // One that is here already keeps its place.
    void Set(const std::shared_ptr<ICastable>& item);
    bool Remove(const ICastable& item);
    // Forgets those that have been freed.
    void Vacuum();
    std::size_t Count() const { return all.size(); }

    // The items' positions are local to this object for as long as it exists.
    void SetCoordinateSystem(Handle<SceneObject> object) { transform = std::move(object); }
    Vector2 GetPoint(Vector2 worldPoint) const;

    // Clicks the nearest available item that has the point within its radius.
    void Click(Vector2 worldPoint) const;
    // Presses the item that a click at the point would reach, after releasing the one pressed
    // before; Release lets go of it.
    void Press(Vector2 worldPoint);
    void Release();

    // The nearest available M that is no further off than the threshold, or null.
    template <class M>
    std::shared_ptr<M> Cast(Vector2 worldPoint, float threshold) const {
        return std::dynamic_pointer_cast<M>(Nearest(worldPoint, [threshold](ICastable& item) {
            return dynamic_cast<M*>(&item) ? threshold : outOfReach;
        }));
    }

    int controlMode = 0;

private:
    static constexpr float outOfReach = -1;

    // The address tells an item apart without touching it.
    struct Item {
        const ICastable* address;
        std::weak_ptr<ICastable> castable;
    };

    std::shared_ptr<ICastable> Nearest(Vector2 worldPoint,
                                       const std::function<float(ICastable&)>& reachOf) const;

    std::shared_ptr<ICastable> NearestClickable(Vector2 worldPoint) const;

    std::vector<Item> all;
    Handle<SceneObject> transform;
    std::weak_ptr<ICastable> pressed;
};

// Makes a scene object clickable, within one unit of its place in the world.
class TransformClickable final : public IClickable {
public:
    explicit TransformClickable(Handle<SceneObject> transform) : transform(std::move(transform)) {}

    Vector2 ClickPosition() const override;
    // Never once its object is gone.
    bool IsAvaliableForClick(int mode) const override;
    float ClickableRadius() const override { return 1; }
    void OnClick(int mode) override;

    Handle<SceneObject> transform;
    // Either may be left empty.
    std::function<bool(int mode)> isAvaliableForClick;
    std::function<void(int mode)> onClick;
};

} // namespace Kovalt::inline Controls
