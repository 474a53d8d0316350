#pragma once

#include "base/utilities/ranges.h"
#include "framework/composed/composed_element.h"

namespace Kovalt::inline Engine {

class Slider;
class TextInput;
class Toggle;
enum class InputType;

} // namespace Kovalt::inline Engine

namespace Kovalt {

class Button;

} // namespace Kovalt

// The elements that the player works. Their callbacks report only what the player did, never what
// code has set, and may be empty.
namespace Kovalt::ComposedPages {

// A push button with a label.
class ComposedButton final : public ComposedElement {
public:
    static void Describe(FieldTable<ComposedButton>& table);

    void SetLabel(std::string text);
    void SetInteractable(bool interactable);
    void Rollout() override;

    Handle<Button> button;
    // When empty, the first on or below its object is taken.
    Handle<Label> label;
    std::function<void()> onClick;

private:
    void OnSetup() override;
};

// A switch, which moves by its animator's clips "On" and "Off" and plays the sounds of those names.
class ComposedToggle final : public ComposedElementTitled {
public:
    static void Describe(FieldTable<ComposedToggle>& table);

    void SetValue(bool value, bool withAnimation);
    bool GetValue() const;
    void Rollout() override;

    Handle<Toggle> toggle;
    // It may be empty.
    Handle<ContentAnimator> animator;
    std::function<void(bool)> onValueChanged;

private:
    void OnSetup() override;
};

// A number on a track.
class ComposedSlider final : public ComposedElementTitled {
public:
    static void Describe(FieldTable<ComposedSlider>& table);

    void SetRange(FloatRange range, float current);
    // Only whole numbers can be chosen.
    void SetRange(IntRange range, int current);
    int Int() const;
    float Float() const;
    void Rollout() override;

    Handle<Slider> slider;
    std::function<void(float)> onValueChanged;

private:
    void OnSetup() override;
};

// One of several texts, between two arrows that step through them and wrap around.
class ComposedValueSelector final : public ComposedElementTitled {
public:
    static void Describe(FieldTable<ComposedValueSelector>& table);

    void SetValues(std::vector<std::string> texts);
    // An index that has no text shows nothing; the arrows lead from there to either end.
    void SetValue(int id);
    int CurrentID() const { return currentID; }
    // What the arrows do, so these call onSelect.
    void Left();
    void Right();
    void Rollout() override;

    Handle<Label> valueLabel;
    Handle<Button> leftButton;
    Handle<Button> rightButton;
    std::function<void(int)> onSelect;

private:
    void OnSetup() override;

    int Count() const { return static_cast<int>(values.size()); }
    bool HasValue() const { return currentID >= 0 && currentID < Count(); }
    void Select(int id);

    std::vector<std::string> values;
    int currentID = 0;
};

// A line that the player types.
class ComposedInputField final : public ComposedElementTitled {
public:
    static void Describe(FieldTable<ComposedInputField>& table);

    void SetInputType(InputType type);
    void SetText(std::string_view text);
    std::string GetText() const;
    void Rollout() override;

    Handle<TextInput> field;
    std::function<void(const std::string&)> onValueChanged;

private:
    void OnSetup() override;
};

} // namespace Kovalt::ComposedPages
