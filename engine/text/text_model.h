#pragma once

#include "engine/text/text_mesh.h"

namespace Kovalt::inline Engine {

// A component that shows a text, on a canvas or in the world.
class ILabel {
public:
    virtual ~ILabel() = default;

    // As it was given, tags included.
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
    // A colour tag takes its place, but its alpha fades everything, outline and shadow too.
    virtual Color TextColor() const = 0;
    virtual void SetTextColor(Color color) = 0;
    // Whether the text, shrunk as far as it may be, is still larger than its box.
    virtual bool Overflows() const = 0;
};

// All that the labels have in common: a text, its settings, and what is made from them.
//
// Shaping, placing and the mesh are each made when first asked for, and kept until something that
// they depend on changes. So a text that nobody measures or draws costs nothing.
class TextModel : public ILabel {
public:
    const std::string& Text() const final { return text; }
    void SetText(std::string value) final { Change(text, std::move(value)); }
    bool IsRichText() const { return isRichText; }
    void SetRichText(bool value) { Change(isRichText, value); }
    // Null stands for the default font.
    const std::shared_ptr<const Font>& TextFont() const { return font; }
    void SetTextFont(std::shared_ptr<const Font> value) { Change(font, std::move(value)); }
    const TextFormat& Format() const { return format; }
    void SetFormat(const TextFormat& value) { Change(format, value); }
    void SetAlignment(TextAlignment alignment);
    const TextLook& Look() const { return look; }
    void SetLook(const TextLook& value);

    // At its full size: in one line for each of its own, and when wrapped to a width.
    float PreferredWidth() const { return Shaped().PreferredSize().x; }
    float PreferredHeight(float width) const { return Shaped().PreferredSize(width).y; }
    // In the object's own coordinates. The reference is good until the next change.
    const PlacedText& Placed() const;
    bool Overflows() const final { return Placed().overflows; }
    // Another text as this label would set it.
    TextLayout LayoutOf(const StyledText& other) const;

protected:
    // Without one, the text is aligned on the object's origin and neither wraps nor shrinks.
    virtual std::optional<Rect> Box() const = 0;
    virtual void OnPreferredSizeChanged() {}

    void DrawText(DrawList& list, const glm::mat4& transform, float opacity);

private:
    template <class Value>
    void Change(Value& field, Value value) {
        if (field == value)
            return;
        field = std::move(value);
        shaped.reset();
        placed.reset();
        OnPreferredSizeChanged();
    }

    std::shared_ptr<const Font> FontInUse() const { return font ? font : Font::Default(); }
    const TextLayout& Shaped() const;

    std::string text;
    bool isRichText = true;
    std::shared_ptr<const Font> font;
    TextFormat format;
    TextLook look;

    mutable std::optional<TextLayout> shaped;
    mutable std::optional<PlacedText> placed;
    mutable std::optional<Rect> placedBox;
    mutable std::optional<TextMesh> mesh;
    Color meshColor;
};

} // namespace Kovalt::inline Engine
