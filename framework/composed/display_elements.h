#pragma once

#include "base/utilities/ranges.h"
#include "engine/math/color.h"
#include "engine/ui/layout.h"
#include "framework/composed/composed_element.h"

namespace Kovalt::inline Engine {

class ImageView;
struct Material;
struct Sprite;
enum class TextAlignment;

} // namespace Kovalt::inline Engine

namespace Kovalt {

class Button;

} // namespace Kovalt

namespace Kovalt::ComposedPages {

// The heading of a page, with a button that closes it.
class ComposedTitle final : public ComposedElement {
public:
    static void Describe(FieldTable<ComposedTitle>& table);

    void SetTitle(std::string text);
    bool CloseButton() const;
    void SetCloseButton(bool shown);
    void Rollout() override;

    Handle<Label> titleLabel;
    // It may be empty.
    Handle<Button> back;

private:
    void OnSetup() override;
};

// A paragraph, as high as its lines are at the width that it is given.
class ComposedText final : public ComposedElement, public LayoutContent {
public:
    static void Describe(FieldTable<ComposedText>& table);

    // A page does not show an empty one. The label keeps what it had.
    void SetText(std::string value);
    // Keeps its height within the range, in place of any authored one; a text that is longer
    // shrinks.
    void SetHeight(FloatRange range);
    void SetFlexibleHeight(float weight);
    void SetAlignment(TextAlignment alignment);

    bool IsVisible() const override { return !text.empty(); }
    void Rollout() override;
    LayoutSize Measure(LayoutAxis axis) const override;

    // On a child whose anchors make it as wide as the element.
    Handle<Label> textLabel;

private:
    std::string text;
    std::optional<FloatRange> height;
};

// A picture in its own shape.
class ComposedImage final : public ComposedElement {
public:
    static void Describe(FieldTable<ComposedImage>& table);

    // It also makes the colour white.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    void SetColor(Color color);
    void SetHeight(float height) { SetPreferredHeight(height); }
    void SetMaterial(std::shared_ptr<const Material> material);
    void Rollout() override;

    Handle<ImageView> image;
};

} // namespace Kovalt::ComposedPages
