#pragma once

namespace KMatchThree::inline Core {

// Marks the chips that the board's automatic shuffle may move.
class IShuffled {
public:
    virtual ~IShuffled() = default;
};

} // namespace KMatchThree::inline Core
