#pragma once

#include "framework/behaviours/behaviour.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt::inline Colors {

class RepaintColor;
class UIColorScheme;

// Gives a repaint component the colour that a scheme has under one key.
class ColorSchemeRepaintTag final : public Behaviour, public IUIRefresh {
public:
    static void Describe(FieldTable<ColorSchemeRepaintTag>& table);

    // A scheme without the key changes nothing. A tag that has a colour to give, but nothing to
    // give it to, kills itself.
    void Refresh(const UIColorScheme& scheme);
    void Refresh() override;
    bool IsVisible() const override { return Behaviour::IsVisible(); }

    std::string colorTag;
    // It follows the current scheme, whenever it is enabled or the UI is refreshed.
    bool global = true;
    // When empty, the one on its own object is taken.
    Handle<RepaintColor> repaintColor;

private:
    void OnEnable() override { Refresh(); }
};

} // namespace Kovalt::inline Colors
