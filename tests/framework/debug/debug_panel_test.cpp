/*
 * Checks the registry behind the debug panel: values logged under a name and group become entries,
 * whose message is updated in place or replaced. The registry is static, so the tests reach
 * entries through GetEntry and follow changes through its events.
 */
#include "engine/core/errors.h"
#include "framework/debug/debug_messages.h"
#include "framework/debug/debug_variable.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

class DebugPanelTest : public EngineTest {
protected:
    template <class Kind = DebugPanel::IMessage>
    static Kind& MessageOf(std::string_view name) {
        // Casting to a reference makes a message of the wrong kind throw instead of passing
        // unnoticed.
        return dynamic_cast<Kind&>(*DebugPanel::GetEntry(name, "Untitled")->message);
    }

    template <class T>
    static std::string Shown(const T& value) {
        DebugPanel::Log("x", value);
        return MessageOf("x").Text();
    }

    static std::vector<std::string> Names(const DebugPanel::Entries& entries) {
        std::vector<std::string> names;
        for (const auto& entry : entries)
            names.push_back(entry->group + "/" + entry->name);
        return names;
    }
};

TEST_F(DebugPanelTest, AValueOfTheSameKindIsTakenInPlace) {
    std::string trace;
    const auto onEntry = DebugPanel::OnNewEntry().Subscribe([&](const auto&) { trace += 'E'; });
    const auto onMessage = DebugPanel::OnNewMessage().Subscribe([&](const auto&) { trace += 'M'; });
    const auto onLog = DebugPanel::OnLog().Subscribe([&] { trace += '.'; });

    DebugPanel::Log("x", "", 1);
    EXPECT_EQ(Shown(2), "2");
    EXPECT_EQ(Shown(2.5f), "2.5");
    EXPECT_EQ(Shown("jam"), "jam");
    EXPECT_EQ(Shown(std::string("jar")), "jar");
    EXPECT_EQ(Shown(nullptr), "null");
    EXPECT_EQ(Shown(std::optional<int>()), "null");
    // E is a new entry, M a new message, a dot each Log. Only a change of kind makes a new
    // message: 1 to 2 does not, 2 to 2.5f does, and the empty optional counts as null.
    EXPECT_EQ(trace, "EM..M.M..M..");
    EXPECT_THROW(DebugPanel::Log("", 1), ArgumentError);
}

TEST_F(DebugPanelTest, ShowsValuesThatAreGoneByThen) {
    enum class Season { Autumn = 3 };
    struct Task {
        virtual ~Task() = default;
        virtual std::string ToString() const { return "task"; }
    };
    struct Gravity : Task {
        std::string ToString() const override { return "gravity"; }
    };

    EXPECT_EQ(Shown(Vector2(1, -0.5f)), "(1.00, -0.50)");
    EXPECT_EQ(Shown(Season::Autumn), "3");
    // The only owner here is a temporary, so the panel must keep its own share to give the text
    // later.
    DebugPanel::Log("task", std::shared_ptr<Task>(std::make_shared<Gravity>()));
    EXPECT_EQ(MessageOf("task").Text(), "gravity");
}

TEST_F(DebugPanelTest, MakesTheTextOfAValueOnlyWhenAsked) {
    struct Dear {
        std::string ToString() const { return std::to_string(++*texts); }
        int* texts;
    };
    int texts = 0;
    DebugPanel::Log("x", Dear{&texts});
    // The first value is replaced before its text is asked for, so ToString has run once.
    EXPECT_EQ(Shown(Dear{&texts}), "1");
}

TEST_F(DebugPanelTest, KeepsEntriesByNameAndGroupInTheirOrder) {
    DebugPanel::Log("b", "a", 1);
    DebugPanel::Log("a", "b", 2);
    DebugPanel::Log("a", "a", 3);
    EXPECT_THAT(Names(DebugPanel::GetEntries("a")), ElementsAre("a/b", "a/a"));

    DebugPanel::RemoveGroup("a");
    // Logged again after its group was removed, b goes to the end.
    DebugPanel::Log("b", "a", 4);
    EXPECT_THAT(Names(DebugPanel::GetEntries()), ElementsAre("b/a", "a/b"));
}

TEST_F(DebugPanelTest, AnActionMayClearThePanelThatHoldsIt) {
    std::string said;
    // Clear drops the entry that holds this very lambda, which then still reads its capture, so
    // Run must keep it alive. 100 characters exceed the usual small-string buffers, so the text is
    // on the heap, where a stale read is likelier to show.
    DebugPanel::Log("Clear", [&said, text = std::string(100, 'x')] {
        DebugPanel::Clear();
        said = text;
    });
    MessageOf<DebugPanel::ActionMessage>("Clear").Run();
    EXPECT_EQ(said.size(), 100u);
    EXPECT_TRUE(DebugPanel::GetEntries().empty());
}

TEST_F(DebugPanelTest, AVariableIsReadLiveAndSetWithinItsRange) {
    int lives = 2;
    const auto variable = DebugVariable::Create<int>(
        [&] { return lives; }, [&](int value) { lives = value; }, FloatRange(0, 5));
    DebugPanel::Log("Lives", variable);
    auto& message = MessageOf<DebugPanel::DebugVariableMessage>("Lives");

    message.Variable()->Set(9);
    EXPECT_EQ(message.Text(), "5");
    EXPECT_THROW(variable->Set(true), ArgumentError);
    // The same variable object is taken in place; an equal copy is a different one and needs a new
    // message.
    EXPECT_TRUE(message.Update(DebugValue(variable)));
    EXPECT_FALSE(message.Update(DebugValue(std::make_shared<DebugVariable>(*variable))));
}

TEST_F(DebugPanelTest, IsActiveWhileAViewListens) {
    DebugPanel::AddListener(this);
    // Adding a listener twice counts once: a single removal ends the activity.
    DebugPanel::AddListener(this);
    EXPECT_TRUE(DebugPanel::IsActive());
    EXPECT_TRUE(DebugPanel::RemoveListener(this));
    EXPECT_FALSE(DebugPanel::IsActive());
}

} // namespace
} // namespace Kovalt
