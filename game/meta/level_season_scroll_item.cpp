/*
 * Fills the rows of the world list from the stored maps themselves, not clones, as a row only
 * reads a map's name and accent.
 */
#include "game/meta/level_season_scroll_item.h"

#include "engine/scene/field_table.h"
#include "engine/text/text_model.h"
#include "game/meta/level_map.h"

namespace KMatchThree::Meta {

void LevelSeasonVirtualizedScrollItem::Describe(
    FieldTable<LevelSeasonVirtualizedScrollItem>& table) {
    table.Field("title", &LevelSeasonVirtualizedScrollItem::title);
}

std::vector<std::shared_ptr<LevelMap>> LevelSeasonVirtualizedScrollItem::SourceProvider() {
    return LevelMap::GetStorage().Items();
}

void LevelSeasonVirtualizedScrollItem::UpdateInfo(const std::shared_ptr<LevelMap>& map) {
    if (!map)
        return;
    if (title)
        title->SetText(LevelMap::Title(map->worldName));
    // The row's own scheme takes the accent first, because Repaint then colours the row from it.
    map->FillColorScheme(colorScheme);
    UIColorSchemeExtensions::Repaint(Object(), colorScheme);
}

} // namespace KMatchThree::Meta
