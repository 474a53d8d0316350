#pragma once

#include "framework/composed/page.h"

namespace Kovalt::ComposedPages {

class ComposedText;

} // namespace Kovalt::ComposedPages

namespace Kovalt::inline Features {

// Asks before a level that holds a life is left: the player plays on, or gives the life up.
class LoseLifePopup final : public ComposedPages::Page {
public:
    static std::vector<std::string> Keys();

    LoseLifePopup() = default;
    explicit LoseLifePopup(std::function<void()> accept) : accept(std::move(accept)) {}

    // Called when the player gives the life up, before the pop-up closes.
    std::function<void()> accept;

private:
    void Building() override;

    bool isAccepted = false;
};

// Shown in place of a level when no life is left, with the time to the next one.
class NoLifePopup final : public ComposedPages::Page {
public:
    static std::vector<std::string> Keys();

    // Writes the time to the next life into the timer once a second, for as long as the pop-up
    // holds it.
    static Routine TimerLogic(Lease<ComposedPages::ComposedText> timer);

private:
    void Building() override;
};

} // namespace Kovalt::inline Features
