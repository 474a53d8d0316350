#pragma once

#include "framework/bodies/contexted_behaviour.h"

namespace Kovalt {

class GameEntity;

} // namespace Kovalt

namespace Kovalt::inline Spaces {

class SpacePhysicalItemBase;

// The component on the root of a body, which links it back to the item that it shows.
class SpaceObject : public ContextedBehaviour {
public:
    static constexpr std::string_view colorBlindTag = "ColorBlind";

    // The item that it was last emitted for, or null.
    std::shared_ptr<SpacePhysicalItemBase> Item() const { return item.lock(); }
    void SetItem(const std::shared_ptr<SpacePhysicalItemBase>& value) { item = value; }

    // Switches the descendants that carry the colour-blind tag.
    void SetColorBlind(bool enabled);
    // Its item has been killed, and it has not gone back to the pool.
    virtual void Destroying() { Kill(); }

private:
    std::weak_ptr<SpacePhysicalItemBase> item;
};

// A component anywhere in a body that wants to know whose body that has become.
class IOnSetBodyHandler {
public:
    virtual ~IOnSetBodyHandler() = default;

    virtual void OnSetBody(GameEntity& entity) = 0;
};

} // namespace Kovalt::inline Spaces
