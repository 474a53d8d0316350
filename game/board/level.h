#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/int2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class ContentInfo;
class SlotInfo;
class SlotLayerBase;

// The board part of a level: its size, the gameplay and falling physics that run it, the seed of
// its generator, its slot layers, the description of every slot and the board-wide contents. A
// board is built from a copy, so play never changes the stored record.
class Level final : public ISerializable {
public:
    static constexpr int minSize = 1;
    static constexpr int defaultSize = 6;
    static constexpr int maxSize = 12;

    int Width() const { return size.X(); }
    void SetWidth(int value) { size.SetX(value); }
    int Height() const { return size.Y(); }
    void SetHeight(int value) { size.SetY(value); }
    // The cells from (0, 0) up to the size, x to the right and y upward.
    area Area() const { return {int2::zero, size}; }
    // Whether the cell lies in the area. A null size or cell lies in none.
    bool Contains(int2 coordinate) const;

    // Writes only the slots inside the area, and of those at one cell only the first.
    void Serialize(Writer& writer) const override;
    // Replaces the three lists, then lets the layers find their slots.
    void Deserialize(const Reader& reader) override;

    int2 size{defaultSize, defaultSize};
    // The catalogue IDs of the gameplay and of the chip physics.
    std::string gamePlay;
    std::string physic;
    // 0 has the board draw a seed of its own.
    std::int64_t randomSeed = 0;
    std::vector<std::shared_ptr<SlotLayerBase>> layers;
    std::vector<std::shared_ptr<SlotInfo>> slots;
    std::vector<std::shared_ptr<ContentInfo>> extensions;
};

} // namespace KMatchThree::inline Core
