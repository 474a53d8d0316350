#pragma once

#include "base/serialization/serializable.h"

#include <cstdint>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// The three score thresholds of a level's stars. They need not grow; nothing checks.
class LevelStars final : public ISerializable {
public:
    LevelStars() = default;
    LevelStars(std::int32_t first, std::int32_t second, std::int32_t third)
        : First(first), Second(second), Third(third) {}

    // The threshold of star 1, 2 or 3; 0 for any other number.
    std::int32_t GetValue(int star) const;
    // How many thresholds the score reaches, counting from the first; equality reaches.
    int GetCount(std::int32_t score) const;

    // "1", "2" and "3"; an absent key keeps its value.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::int32_t First = 50;
    std::int32_t Second = 100;
    std::int32_t Third = 200;
};

} // namespace KMatchThree::inline Core
