#pragma once

#include "base/utilities/routine.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kovalt::inline ContentManager {
class LiveContext;
}

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Tells the turn loop when the consequences of a match have run out. While the matching task holds
// the pool open, every destruction, chip mix and explosion holds a ticket for its whole run; the
// task waits until none is out, and whether any was taken at all says whether gravity must follow.
// Destruction is allowed only while the pool is open, which keeps it inside the matching phase.
class MatchingPool : public std::enable_shared_from_this<MatchingPool> {
public:
    // Handed out by Use and kept by the pool, which hands a returned one out again.
    class Ticket {
    public:
        const std::weak_ptr<MatchingPool>& Pool() const { return pool; }

    private:
        friend class MatchingPool;

        std::weak_ptr<MatchingPool> pool;
    };

    // Returns its ticket once, when it goes out of scope or is reset, on every path. It holds the
    // pool weakly, so a ticket that outlives its board does nothing.
    class [[nodiscard]] Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept : ticket(std::exchange(other.ticket, {})) {}
        Lease& operator=(Lease&& other) noexcept;
        ~Lease() { Reset(); }

        void Reset();
        explicit operator bool() const { return ticket != nullptr; }

    private:
        friend class MatchingPool;
        explicit Lease(std::shared_ptr<Ticket> ticket) : ticket(std::move(ticket)) {}

        std::shared_ptr<Ticket> ticket;
    };

    // The pool of the context, made closed and stored there as its argument when it has none.
    static std::shared_ptr<MatchingPool> Get(LiveContext& context);

    // Raises InvalidOperationError "The pool is already open" when it is.
    MatchingPool& Open();
    // Closes it and forgets the tickets still out. Raises "The pool is not open" when it is not.
    void Dispose();

    // Raises "The pool is not open. You can use the pool only during the MatchingTask" when closed.
    Lease Use();
    // A returned ticket, or a new one, issued by this pool.
    std::shared_ptr<Ticket> EmitTicket();
    // Takes back a ticket that is out; any other is ignored.
    void CloseTicket(const std::shared_ptr<Ticket>& ticket);

    bool IsOpen() const { return open; }
    // Whether a ticket was issued since the pool was opened.
    bool IsDirty() const { return open && dirty; }
    bool IsEmpty() const { return tickets.empty(); }

    // Ends in the first step in which no ticket is out.
    Routine Wait();
    // Ends in the first step in which the pool is open.
    Routine WaitOpen();

private:
    bool open = false;
    bool dirty = false;
    std::vector<std::shared_ptr<Ticket>> tickets;
    std::vector<std::shared_ptr<Ticket>> closedtickets;
};

} // namespace KMatchThree::inline Core
