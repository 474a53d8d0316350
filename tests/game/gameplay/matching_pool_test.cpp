/*
 * Checks the pool that a matching pass opens, hands tickets out of and disposes. A ticket counts
 * as outstanding until its lease is reset or destroyed. An empty pool has none outstanding, while
 * a dirty one has handed out at least one since it was opened, and stays dirty until it is
 * disposed.
 */
#include "framework/contexts/live_context.h"
#include "game/gameplay/matching_pool.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ThrowsMessage;

class MatchingPoolTest : public testing::Test {
protected:
    // The last test has already destroyed the context, so Destroy then runs a second time here.
    ~MatchingPoolTest() override { context->Destroy(); }

    std::shared_ptr<LiveContext> context = LiveContext::Create("LevelField");
    std::shared_ptr<MatchingPool> pool = MatchingPool::Get(*context);
};

TEST_F(MatchingPoolTest, IsOneClosedPoolPerContext) {
    EXPECT_EQ(MatchingPool::Get(*context), pool);
    EXPECT_FALSE(pool->IsOpen());
    const auto other = LiveContext::Create("Other");
    EXPECT_NE(MatchingPool::Get(*other), pool);
    other->Destroy();
}

TEST_F(MatchingPoolTest, RefusesEachMisuseAndChangesNothing) {
    EXPECT_THAT([&] { std::ignore = pool->Use(); },
                ThrowsMessage<InvalidOperationError>(
                    "The pool is not open. You can use the pool only during the MatchingTask"));
    EXPECT_THAT([&] { pool->Dispose(); },
                ThrowsMessage<InvalidOperationError>("The pool is not open"));
    pool->Open();
    EXPECT_THAT([&] { pool->Open(); },
                ThrowsMessage<InvalidOperationError>("The pool is already open"));
    EXPECT_TRUE(pool->IsOpen());
    EXPECT_TRUE(pool->IsEmpty());
    EXPECT_FALSE(pool->IsDirty());
}

TEST_F(MatchingPoolTest, StaysDirtyForTheOpeningAndTakesEachTicketBackOnce) {
    pool->Open();
    auto first = pool->Use();
    // Held in an optional so that this lease can end by destruction, while the first one ends by
    // Reset.
    std::optional<MatchingPool::Lease> second = pool->Use();
    EXPECT_FALSE(pool->IsEmpty());
    EXPECT_TRUE(pool->IsDirty());

    second.reset();
    first.Reset();
    first.Reset();
    EXPECT_TRUE(pool->IsEmpty());
    EXPECT_TRUE(pool->IsDirty());

    // A ticket handed out again still belongs to this pool, and is taken back once more.
    auto again = pool->Use();
    EXPECT_FALSE(pool->IsEmpty());
    again.Reset();
    EXPECT_TRUE(pool->IsEmpty());

    pool->Dispose();
    EXPECT_FALSE(pool->IsDirty());
}

TEST_F(MatchingPoolTest, ForgetsTheTicketsOfAnEarlierOpening) {
    pool->Open();
    auto old = pool->Use();
    pool->Dispose();
    pool->Open();
    auto current = pool->Use();
    old.Reset();
    EXPECT_FALSE(pool->IsEmpty()) << "an old ticket must not take back a new one";
    current.Reset();
    EXPECT_TRUE(pool->IsEmpty());
}

TEST_F(MatchingPoolTest, WaitsStepByStepForTheLastTicketAndForTheOpening) {
    Routine open = pool->WaitOpen();
    // Step returns true while the routine still has to wait and false once it has finished.
    EXPECT_TRUE(open.Step());
    pool->Open();
    EXPECT_FALSE(open.Step());

    std::optional<MatchingPool::Lease> ticket = pool->Use();
    Routine wait = pool->Wait();
    EXPECT_TRUE(wait.Step());
    EXPECT_TRUE(wait.Step());
    ticket.reset();
    EXPECT_FALSE(wait.Step());
}

TEST_F(MatchingPoolTest, ATicketThatOutlivesItsPoolDoesNothing) {
    pool->Open();
    auto ticket = pool->Use();
    context->Destroy();
    // With the context destroyed and the fixture's pointer dropped, the lease is reset when the
    // test no longer holds the pool. It must still become empty without throwing.
    pool.reset();
    ticket.Reset();
    EXPECT_FALSE(ticket);
}

} // namespace
} // namespace KMatchThree
