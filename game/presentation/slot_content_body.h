#pragma once

#include "framework/spaces/space_object.h"

#include <string_view>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// The root component of the body of a slot content or a wall. Such bodies go back to the pool when
// their owner goes, and the next content of the same body takes one from there. A body that comes
// back winds "Awake" to its start, so that the parts its clips move stand where that clip begins
// rather than where a destruction or a selection left them; the content then poses or plays it.
class SlotContentBody final : public SpaceObject, public IReserved {
public:
    static constexpr std::string_view awakeClip = "Awake";

    void Initialize() override;
    // What the body shows is set again by its next content, and its pose on the way out.
    void Rollout() override {}
};

} // namespace KMatchThree::inline Core
