#pragma once

namespace KMatchThree::inline Core {

class Slot;

// Something on the board that has a stake in what lies in a slot, such as a goal that wants it
// destroyed. Contents that choose their own target slots add up the ratings of all of them.
class ISlotRatingProvider {
public:
    virtual ~ISlotRatingProvider() = default;

    virtual int RateSlot(const Slot& slot) = 0;
};

} // namespace KMatchThree::inline Core
