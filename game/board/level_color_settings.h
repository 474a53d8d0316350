#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/i_default.h"
#include "engine/core/ordered_map.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Utilities {

class KRandom;

} // namespace Kovalt::inline Utilities

namespace KMatchThree::inline Core {

using namespace Kovalt;

class ItemColorPalette;

// A level script's choice of palette and of the palette colours that stand for the level's
// logical colours. The board initialises a copy, and from then on works in palette colours.
class LevelColorSettings : public virtual ISerializable {
public:
    // How many logical colours the level uses.
    virtual int Count() const = 0;
    // Maps the logical colours to palette colours.
    virtual void Initialize() = 0;

    // The palette colour of a logical one, or -1 for one that is not mapped.
    int Convert(int logicalID) const;
    // One of the first Count palette colours of the map, each as likely, in one draw.
    int GetRandomColorID(KRandom& random) const;

    // "palette" names the catalogue palette, and is written only when there is one.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::shared_ptr<ItemColorPalette> colorPalette;
    OrderedMap<int, int> dictionary;

protected:
    // At most the palette's colours, and never more than ten.
    int PaletteLimit() const;
};

// The first colours of the palette, in its order.
class FixedSizeColorSettings : public LevelColorSettings {
public:
    int Count() const override { return count; }
    void Initialize() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = 4;
};

// The palette colours that it lists, in its order.
class PresetColorSettings final : public LevelColorSettings {
public:
    int Count() const override { return static_cast<int>(colorIDs.size()); }
    void Initialize() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<int> colorIDs{0, 1, 2, 3};
};

// Colours of the palette chosen anew in every run, whatever the level's seed.
class RandomColorSettings final : public FixedSizeColorSettings, public IDefault {
public:
    void Initialize() override;

    bool IsDefault() const override { return isDefault; }
    void SetDefault(bool value) override { isDefault = value; }

private:
    bool isDefault = true;
};

} // namespace KMatchThree::inline Core
