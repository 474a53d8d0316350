#pragma once

#include "framework/behaviours/behaviour.h"

namespace Kovalt::inline UI {

// Makes the button of its object lead to a page.
class ShowPageButton final : public Behaviour {
public:
    enum class Type { ByName = 0, Previous = 1, Default = 2 };

    static void Describe(FieldTable<ShowPageButton>& table);

    void Initialize() override;

    Type type = Type::ByName;
    std::string pageID;

private:
    void OnKill() override { click = {}; }
    void OnClick() const;

    Subscription click;
};

// Lets authored calls and clip events change the page.
class UIManager final : public Behaviour {
public:
    static void Describe(FieldTable<UIManager>& table);

    // An ID that no page has is an error in the log.
    static void ShowPage(std::string_view pageID);
    static void ShowPreviousPage();
};

} // namespace Kovalt::inline UI
