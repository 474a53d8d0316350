#pragma once

#include "base/serialization/serializable.h"

namespace KMatchThree::inline Core {

using namespace Kovalt;

// How far an explosion reaches, in cells, and how hard it pushes; stored as a record of its own.
class ExplosionParameters final : public ISerializable {
public:
    ExplosionParameters() = default;
    ExplosionParameters(float radius, float force) : radius(radius), force(force) {}

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    float radius = 0;
    float force = 0;
};

} // namespace KMatchThree::inline Core
