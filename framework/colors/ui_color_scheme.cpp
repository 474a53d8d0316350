/*
 * Keeps colours by key, saves and loads them, and brings them to the tags and texts of the UI.
 * Each entry repeats its key beside the colour, and SetColor keeps the two equal. Changing a
 * scheme does not repaint anything by itself: the tags read it when they are refreshed.
 */
#include "framework/colors/ui_color_scheme.h"

#include "base/utilities/rich_text_string.h"
#include "framework/colors/color_scheme_repaint_tag.h"
#include "framework/storage/storage.h"

#include <ranges>

namespace Kovalt::inline Colors {

Storage<UIColorScheme>& UIColorScheme::GetStorage() {
    return Storage<UIColorScheme>::Packaged("UIColor", false);
}

UIColorScheme& UIColorScheme::Current() {
    return Global<UIColorScheme>();
}

std::optional<Color> UIColorScheme::FindColor(const std::string& key) const {
    const auto found = colors.find(key);
    return found == colors.end() ? std::nullopt : std::optional(found->second.color);
}

void UIColorScheme::Apply(const UIColorScheme& scheme) {
    // Whole entries are copied, so the key inside each still matches the key that it is stored
    // under.
    for (const ColorEntry& entry : scheme.colors | std::views::values)
        colors[entry.key] = entry;
}

void UIColorScheme::Serialize(Writer& writer) const {
    OrderedMap<std::string, Color> stored;
    // Only key and colour are written; the entries are rebuilt by SetColor on loading.
    for (const auto& [color, key] : colors | std::views::values)
        if (!key.empty())
            stored.try_emplace(key, color);
    writer.Write("ID", id);
    writer.Write("colors", stored);
}

void UIColorScheme::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
    // Loading replaces the colours, whereas Apply merges them.
    colors.clear();
    for (const auto& [key, color] : reader.ReadDictionary<Color>("colors"))
        SetColor(key, color);
}

void UIColorSchemeExtensions::Repaint(const SceneObject& body, const UIColorScheme& scheme) {
    // The overload with a scheme is called for global tags too, since the one without would skip
    // all others.
    for (const auto& tag : body.GetComponentsInChildren<ColorSchemeRepaintTag>(Inactive::Include))
        tag->Refresh(tag->global ? UIColorScheme::Current() : scheme);
}

std::string UIColorSchemeExtensions::ColorizeUI(std::string_view text, const std::string& uiColor) {
    const std::optional<Color> color = UIColorScheme::Current().FindColor(uiColor);
    return color ? RichTextString::Colorize(text, *color) : std::string(text);
}

} // namespace Kovalt::inline Colors
