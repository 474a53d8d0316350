/*
 * Issues and takes back the tickets that show that work of a matching phase is still running, and
 * lets routines wait on them. Opening starts with no ticket out and a clear dirty flag. Use lists
 * a ticket as out, and the end of its lease moves it to a second list for reuse. Both waits poll
 * the state once a step.
 */
#include "game/gameplay/matching_pool.h"

#include "engine/core/errors.h"
#include "framework/contexts/live_context.h"

#include <algorithm>

namespace KMatchThree::inline Core {

MatchingPool::Lease& MatchingPool::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        // The ticket held so far goes back before the other's is taken over. The test for
        // self-assignment keeps a lease from giving up its own ticket.
        Reset();
        ticket = std::exchange(other.ticket, {});
    }
    return *this;
}

void MatchingPool::Lease::Reset() {
    if (const std::shared_ptr<Ticket> held = std::exchange(ticket, {}))
        if (const std::shared_ptr<MatchingPool> pool = held->pool.lock())
            pool->CloseTicket(held);
}

std::shared_ptr<MatchingPool> MatchingPool::Get(LiveContext& context) {
    if (auto pool = context.GetArgument<MatchingPool>())
        return pool;
    auto pool = std::make_shared<MatchingPool>();
    context.SetArgument(pool);
    return pool;
}

MatchingPool& MatchingPool::Open() {
    if (open)
        throw InvalidOperationError("The pool is already open");
    open = true;
    dirty = false;
    tickets.clear();
    return *this;
}

void MatchingPool::Dispose() {
    if (!open)
        throw InvalidOperationError("The pool is not open");
    open = false;
    dirty = false;
    tickets.clear();
}

MatchingPool::Lease MatchingPool::Use() {
    if (!open)
        throw InvalidOperationError(
            "The pool is not open. You can use the pool only during the MatchingTask");
    std::shared_ptr<Ticket> ticket = EmitTicket();
    dirty = true;
    tickets.push_back(ticket);
    return Lease(std::move(ticket));
}

std::shared_ptr<MatchingPool::Ticket> MatchingPool::EmitTicket() {
    std::shared_ptr<Ticket> ticket;
    if (closedtickets.empty()) {
        ticket = std::make_shared<Ticket>();
    } else {
        ticket = std::move(closedtickets.front());
        closedtickets.erase(closedtickets.begin());
    }
    ticket->pool = weak_from_this();
    return ticket;
}

void MatchingPool::CloseTicket(const std::shared_ptr<Ticket>& ticket) {
    const auto listed = std::ranges::find(tickets, ticket);
    // Open and Dispose clear the list, so a lease left from an earlier phase ends here without
    // touching the current one.
    if (listed == tickets.end())
        return;
    tickets.erase(listed);
    closedtickets.push_back(ticket);
}

Routine MatchingPool::Wait() {
    // Dispose ends this wait too, since it clears the list.
    while (!tickets.empty())
        co_yield NextStep;
}

Routine MatchingPool::WaitOpen() {
    while (!open)
        co_yield NextStep;
}

} // namespace KMatchThree::inline Core
