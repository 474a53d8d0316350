/*
 * Puts headings, paragraphs and pictures on a page. Setters write to the label or image at once,
 * while the height of a paragraph is worked out later, when the layout calls Measure. Rollout
 * empties the texts and reads the authored look back from the template through Authored.
 */
#include "framework/composed/display_elements.h"

#include "engine/scene/field_table.h"
#include "engine/text/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_element.h"
#include "framework/behaviours/button.h"
#include "framework/composed/page.h"

namespace Kovalt::ComposedPages {

void ComposedTitle::Describe(FieldTable<ComposedTitle>& table) {
    table.Field("label", &ComposedTitle::titleLabel);
    table.Field("back", &ComposedTitle::back);
}

void ComposedTitle::SetTitle(std::string text) {
    titleLabel->SetText(std::move(text));
}

bool ComposedTitle::CloseButton() const {
    return back && back->IsActive();
}

void ComposedTitle::SetCloseButton(bool shown) {
    if (back)
        back->SetActive(shown);
}

void ComposedTitle::Rollout() {
    ComposedElement::Rollout();
    // The template decides whether the button shows. A title that came from none reads its own
    // state and so stays as it is.
    SetCloseButton(Authored(*this).CloseButton());
    SetTitle({});
}

void ComposedTitle::OnSetup() {
    // The action holds the page weakly, so the button does not keep it in memory; the lock does so
    // just while Close runs.
    if (back)
        back->SetAction([owner = std::weak_ptr(GetPage())] {
            if (const auto page = owner.lock())
                page->Close();
        });
}

void ComposedText::Describe(FieldTable<ComposedText>& table) {
    table.Field("label", &ComposedText::textLabel);
}

void ComposedText::SetText(std::string value) {
    text = std::move(value);
    if (!text.empty())
        textLabel->SetText(text);
    // Only the layout is updated here. Whether the element shows is settled when its page next
    // switches its elements and asks IsVisible.
    Layout::MarkDirty(Object());
}

void ComposedText::SetHeight(FloatRange range) {
    // With a heightUnit of 1.5, a range of 20 to 100 becomes 30 to 150.
    height = FloatRange(range.min * heightUnit, range.max * heightUnit);
    // An authored height would outweigh the measure; the pool gives it back.
    if (const Handle<LayoutElement> layout = Object().GetComponent<LayoutElement>())
        layout->SetPreferred(HeightAxis, LayoutElement::unset);
    Layout::MarkDirty(Object());
}

void ComposedText::SetFlexibleHeight(float weight) {
    GetLayout().SetFlexible(HeightAxis, weight);
}

void ComposedText::SetAlignment(TextAlignment alignment) {
    textLabel->SetAlignment(alignment);
}

void ComposedText::Rollout() {
    ComposedElement::Rollout();
    text.clear();
    height.reset();
    // The element's own SetText skips the label when the text is empty, so the label is blanked
    // directly.
    textLabel->SetText({});
    textLabel->SetFormat(Authored(*this).textLabel->Format());
}

// A page is built before it is laid out, so the width is known only now.
LayoutSize ComposedText::Measure(LayoutAxis axis) const {
    if (axis == WidthAxis || !textLabel)
        return {};
    const float wanted = textLabel->PreferredHeight(textLabel->Area().width);
    // In a range of 30 to 150, lines that need 200 get 150, and lines that need 10 get 30.
    return {.preferred = height ? height->Clamp(wanted) : wanted};
}

void ComposedImage::Describe(FieldTable<ComposedImage>& table) {
    table.Field("image", &ComposedImage::image);
}

void ComposedImage::SetSprite(std::shared_ptr<const Sprite> sprite) {
    image->SetSprite(std::move(sprite));
    image->SetKeepsAspect(true);
    SetColor(Color::white);
}

void ComposedImage::SetColor(Color color) {
    image->color = color;
}

void ComposedImage::SetMaterial(std::shared_ptr<const Material> material) {
    image->material = std::move(material);
}

void ComposedImage::Rollout() {
    ComposedElement::Rollout();
    const ImageView& authored = *Authored(*this).image;
    // The element's own SetSprite would force the aspect and a white colour, so the authored
    // values go straight to the image.
    image->SetSprite(authored.CurrentSprite());
    image->SetKeepsAspect(authored.KeepsAspect());
    SetColor(authored.color);
    SetMaterial(authored.material);
}

} // namespace Kovalt::ComposedPages
