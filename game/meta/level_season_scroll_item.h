#pragma once

#include "framework/colors/ui_color_scheme.h"
#include "framework/scroll/virtualized_scroll_legacy.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Engine {
class ILabel;
} // namespace Kovalt::inline Engine

namespace KMatchThree::Meta {

using namespace Kovalt;

class LevelMap;

// A row of the list of worlds: the world's name, in its map's accent colour.
class LevelSeasonVirtualizedScrollItem final
    : public VirtualizedScrollItem<std::shared_ptr<LevelMap>> {
public:
    static void Describe(FieldTable<LevelSeasonVirtualizedScrollItem>& table);

    // Every stored map, in the order of the catalogue.
    std::vector<std::shared_ptr<LevelMap>> SourceProvider() override;
    // Names the world, and repaints the row's colour tags with the map's accent.
    void UpdateInfo(const std::shared_ptr<LevelMap>& map) override;

    const UIColorScheme& ColorScheme() const { return colorScheme; }

    Handle<ILabel> title;

private:
    UIColorScheme colorScheme;
};

} // namespace KMatchThree::Meta
