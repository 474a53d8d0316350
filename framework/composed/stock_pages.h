#pragma once

#include "framework/composed/page.h"

namespace Kovalt::inline Engine {

struct Sprite;

} // namespace Kovalt::inline Engine

namespace Kovalt::ComposedPages {

// A page that a function builds, for one that is not worth a class.
class FastPage final : public Page {
public:
    explicit FastPage(std::function<void(Page&)> build) : build(std::move(build)) {}

private:
    void Building() override;

    std::function<void(Page&)> build;
};

// A question with one button, which closes the page and then acts. Any other closing does nothing.
class AcceptPage final : public Page {
public:
    AcceptPage(std::string text, std::string buttonText, std::function<void()> toAccept)
        : text(std::move(text)), buttonText(std::move(buttonText)), toAccept(std::move(toAccept)) {}

private:
    void Building() override;

    std::string text;
    std::string buttonText;
    std::function<void()> toAccept;
};

// Tells the player what went wrong.
class ErrorPage final : public Page {
public:
    static std::vector<std::string> Keys();

    explicit ErrorPage(std::string text) : text(std::move(text)) {}

private:
    void Building() override;

    std::string text;
};

// A text under a title and an icon, either of which may be left out.
class InfoPage final : public Page {
public:
    InfoPage(std::string title, std::string text, std::shared_ptr<const Sprite> sprite = nullptr)
        : title(std::move(title)), text(std::move(text)), sprite(std::move(sprite)) {}

private:
    void Building() override;

    std::string title;
    std::string text;
    std::shared_ptr<const Sprite> sprite;
};

// Asks for a new name. Its button is locked while `validate`, if there is one, refuses the name,
// and each edit poses the button at the end of its clip "Lock" or "Unlock".
class RenamePage final : public Page {
public:
    static std::vector<std::string> Keys();

    RenamePage(std::string originalName, std::function<void(const std::string&)> apply,
               std::function<bool(const std::string&)> validate = {})
        : name(std::move(originalName)), apply(std::move(apply)), validate(std::move(validate)) {}

private:
    void Building() override;

    std::string name;
    std::function<void(const std::string&)> apply;
    std::function<bool(const std::string&)> validate;
};

// Asks for patience until whoever showed it closes it.
class WaitingPage final : public Page {
    void Building() override;
};

} // namespace Kovalt::ComposedPages
