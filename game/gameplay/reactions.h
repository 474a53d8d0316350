#pragma once

#include "engine/core/console.h"
#include "game/board/field.h"
#include "game/board/level_content.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

// A board content that acts once a turn rather than when it is hit, such as a spreading virus.
// A board holds at most one of each kind, which serves all contents of that kind.
class Reaction : public LevelContent {
public:
    // The events on which it runs.
    enum class Type : int { Move = 1, Match = 2, Gravity = 4 };

    const Kovalt::Type& GetContentBaseType() const override;
    Handle<SpaceObject> EmitBody() override { return {}; }

    // Lower runs first.
    virtual int GetPriority() const = 0;
    // This turn's work. The last Reactor::Result that it yields tells the turn loop how to go on;
    // none means that it is done and the next reactor may run.
    virtual Routine React() = 0;
    virtual Type GetReactionType() const = 0;
};

// One pending run of a reaction.
class Reactor {
public:
    enum class Result : int { CompleteToGravity = 0, GravityToRepeate = 1, CompleteToContinue = 2 };

    Reactor(std::function<Routine()> provider, std::shared_ptr<Reaction> reaction);

    // A fresh run from the start.
    void Reset() { logic = provider(); }

    const std::shared_ptr<Reaction>& GetReaction() const { return reaction; }
    const Routine& Logic() const { return logic; }

private:
    std::shared_ptr<Reaction> reaction;
    std::function<Routine()> provider;
    Routine logic;
};

// The reactors that wait for the board's reaction task, by ascending priority. It lives as the
// argument of the board's context.
class Reactions {
public:
    // The board's, made and stored when it has none.
    static std::shared_ptr<Reactions> Get(Field& field);

    // Adds a reactor for every reaction of the board that runs on one of the events and has none
    // pending yet.
    void Fill(Reaction::Type type);

    // The board's reaction of the class, added to it when it has none. Null, with the error logged,
    // when that fails.
    template <std::derived_from<Reaction> T>
    static std::shared_ptr<T> Emit(Field& field);

    std::vector<Reactor> reactors;
    std::weak_ptr<Field> field;
};

template <std::derived_from<Reaction> T>
std::shared_ptr<T> Reactions::Emit(Field& field) {
    try {
        if (auto present = field.GetContext()->Get<T>())
            return present;
        auto reaction = std::make_shared<T>();
        field.AddContent(reaction);
        return reaction;
    } catch (const std::exception& error) {
        Console::Exception(error);
        return nullptr;
    }
}

} // namespace KMatchThree::inline Core
