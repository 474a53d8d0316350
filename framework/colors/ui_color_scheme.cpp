#include "framework/colors/ui_color_scheme.h"

#include "base/utilities/rich_text_string.h"
#include "framework/colors/color_scheme_repaint_tag.h"
#include "framework/storage/storage.h"

namespace Kovalt::inline Colors {

Storage<UIColorScheme>& UIColorScheme::GetStorage() {
    return Storage<UIColorScheme>::Packaged("UIColor", false);
}

UIColorScheme& UIColorScheme::Current() {
    return Global<UIColorScheme>();
}

std::optional<Color> UIColorScheme::FindColor(const std::string& key) const {
    const auto found = colors.find(key);
    return found == colors.end() ? std::nullopt : std::optional(found->second);
}

void UIColorScheme::Apply(const UIColorScheme& scheme) {
    for (const auto& [key, color] : scheme.colors)
        SetColor(key, color);
}

void UIColorScheme::Serialize(Writer& writer) const {
    auto keyed = colors;
    keyed.erase("");
    writer.Write("ID", id);
    writer.Write("colors", keyed);
}

void UIColorScheme::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
    colors.clear();
    for (const auto& [key, color] : reader.ReadDictionary<Color>("colors"))
        SetColor(key, color);
}

void UIColorSchemeExtensions::Repaint(const SceneObject& body, const UIColorScheme& scheme) {
    for (const auto& tag : body.GetComponentsInChildren<ColorSchemeRepaintTag>(Inactive::Include))
        tag->Refresh(tag->global ? UIColorScheme::Current() : scheme);
}

std::string UIColorSchemeExtensions::ColorizeUI(std::string_view text, const std::string& uiColor) {
    const std::optional<Color> color = UIColorScheme::Current().FindColor(uiColor);
    return color ? RichTextString::Colorize(text, *color) : std::string(text);
}

} // namespace Kovalt::inline Colors
