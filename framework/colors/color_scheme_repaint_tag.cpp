/*
 * Passes the colour that a scheme has under the tag's key to a repaint component. Enabling and UI
 * refreshes arrive without a scheme and use the current one, but for global tags only. A tag that
 * is not global changes when a caller hands it a scheme.
 */
#include "framework/colors/color_scheme_repaint_tag.h"

#include "engine/scene/field_table.h"
#include "framework/colors/repaint_color.h"
#include "framework/colors/ui_color_scheme.h"

namespace Kovalt::inline Colors {

void ColorSchemeRepaintTag::Describe(FieldTable<ColorSchemeRepaintTag>& table) {
    table.Field("key", &ColorSchemeRepaintTag::colorTag);
    table.Field("global", &ColorSchemeRepaintTag::global);
    table.Field("repaint", &ColorSchemeRepaintTag::repaintColor);
}

void ColorSchemeRepaintTag::Refresh(const UIColorScheme& scheme) {
    const std::optional<Color> color = scheme.FindColor(colorTag);
    // This comes before the look at the repaint component, so a missing key leaves even a tag
    // without one alive.
    if (!color)
        return;
    if (Cached(repaintColor))
        repaintColor->SetColor(*color);
    else
        Kill();
}

void ColorSchemeRepaintTag::Refresh() {
    if (global)
        Refresh(UIColorScheme::Current());
}

} // namespace Kovalt::inline Colors
