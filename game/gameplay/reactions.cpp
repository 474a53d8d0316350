/*
 * Keeps a board's queue of pending reaction runs. Fill takes the reactions of the board's context,
 * picks those that run on the given events and sorts the queue by priority. Each reactor gets its
 * routine from a provider, once when it is made and again on a reset.
 */
#include "game/gameplay/reactions.h"

#include <algorithm>

namespace KMatchThree::inline Core {

const Kovalt::Type& Reaction::GetContentBaseType() const {
    return TypeOf<Reaction>();
}

// The member provider is called, as the parameter of that name has been moved from. It is declared
// before logic and so is ready by then.
Reactor::Reactor(std::function<Routine()> provider, std::shared_ptr<Reaction> reaction)
    : reaction(std::move(reaction)), provider(std::move(provider)), logic(this->provider()) {}

std::shared_ptr<Reactions> Reactions::Get(Field& field) {
    const auto home = field.GetContext();
    if (auto present = home->GetArgument<Reactions>())
        return present;
    auto made = std::make_shared<Reactions>();
    made->field = std::static_pointer_cast<Field>(field.shared_from_this());
    home->SetArgument(made);
    return made;
}

void Reactions::Fill(Reaction::Type type) {
    const auto board = field.lock();
    if (!board)
        return;
    for (const auto& reaction : board->GetContext()->GetAll<Reaction>()) {
        // The types are bits: a reaction on Move and Gravity has 5, and 5 & 2 is 0, so a Match
        // passes it over.
        if ((static_cast<int>(reaction->GetReactionType()) & static_cast<int>(type)) == 0)
            continue;
        if (std::ranges::any_of(reactors, [&](const Reactor& reactor) {
                return reactor.GetReaction() == reaction;
            }))
            continue;
        reactors.emplace_back(
            [weak = std::weak_ptr(reaction)]() -> Routine {
                const auto alive = weak.lock();
                return alive ? alive->React() : Routine();
            },
            reaction);
    }
    std::ranges::stable_sort(
        reactors, {}, [](const Reactor& reactor) { return reactor.GetReaction()->GetPriority(); });
}

} // namespace KMatchThree::inline Core
