#pragma once

#include "base/serialization/serializable.h"
#include "engine/core/ordered_map.h"
#include "engine/math/color.h"

namespace Kovalt::inline Engine {

class SceneObject;

} // namespace Kovalt::inline Engine

namespace Kovalt {

template <class T>
class Storage;

} // namespace Kovalt

namespace Kovalt::inline Colors {

// A named set of colours by key, which the tags of an interface take theirs from.
class UIColorScheme final : public ISerializableID {
public:
    // A colour with the key that it is stored under.
    struct ColorEntry {
        Color color;
        std::string key;
    };

    static Storage<UIColorScheme>& GetStorage();
    // The scheme that global tags follow. It starts empty; whoever changes it refreshes the UI.
    static UIColorScheme& Current();

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    std::optional<Color> FindColor(const std::string& key) const;
    // White for a key that it lacks.
    Color GetColor(const std::string& key) const { return FindColor(key).value_or(Color::white); }
    void SetColor(const std::string& key, Color color) { colors[key] = {color, key}; }
    // Takes over every colour of the other scheme, and keeps its own under all other keys.
    void Apply(const UIColorScheme& scheme);

    // A colour under the empty key is left out.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    std::string id;
    OrderedMap<std::string, ColorEntry> colors;
};

} // namespace Kovalt::inline Colors

namespace Kovalt::inline Colors::UIColorSchemeExtensions {

// Refreshes every tag on or below the body, active or not: the global ones with the current scheme
// and the others with this one.
void Repaint(const SceneObject& body, const UIColorScheme& scheme);
// The text in the current scheme's colour of that key, or unchanged when there is none.
std::string ColorizeUI(std::string_view text, const std::string& uiColor);

} // namespace Kovalt::inline Colors::UIColorSchemeExtensions
