/*
 * Builds small node graphs and watches how values travel through them. Probe nodes stand at the
 * ports under test: a push that arrives is recorded and calls a hook, and a pull is answered with
 * values set beforehand. Connections are made in the order of the ProbeAt calls, and several tests
 * depend on that order. Graphs are also read from text, written back and replaced during a push.
 */
#include "base/serialization/serializator.h"
#include "base/utilities/shared_from.h"
#include "engine/core/console.h"
#include "framework/framework_module.h"
#include "framework/nodes/basic_nodes.h"
#include "framework/nodes/node_system.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Graph : NodeSystem {};

// Keeps what it is pushed, and answers with what it has been given.
struct ProbeNode : Node {
    void OnPortPushed(const Port&, const Port&, const Values& args) override {
        received.push_back(args);
        onPushed();
    }
    Values OnPortPulled(const Port&, const Port&) override { return answer; }

    const Port port{*this, -1, "Probe", Port::Info::DoubleSide, Side::Top};
    std::vector<Values> received;
    Values answer;
    // Starts as a function that does nothing, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> onPushed = [] {};
};

class NodesTest : public FrameworkTest {
protected:
    NodesTest() {
        FrameworkModule().AddClass<Graph, NodeSystem>("Graph");
        FrameworkModule().AddClass<ProbeNode, Node>("Probe");
    }

    template <class T>
    T& Add() {
        const auto node = std::make_shared<T>();
        graph.AddNode(node);
        // The local pointer ends here, so the reference is good only while the graph keeps the
        // node.
        return *node;
    }

    ProbeNode& ProbeAt(const Port& port) {
        auto& probe = Add<ProbeNode>();
        graph.Connect(probe.port, port);
        return probe;
    }

    static std::string TakeLog() {
        std::string text;
        for (const Console::Entry& entry : Console::History())
            text += entry.text;
        Console::ClearHistory();
        return text;
    }

    Graph graph;
};

// The connections come back evenly spaced and without the two that lead to node 9 or to port 7 of
// node 3. The probe's first connection goes through the gate to node 3, its second to node 1.
// Depth first, the gate's branch is finished before node 1 is reached, which gives "early late";
// breadth first would turn the words round.
TEST_F(NodesTest, AStoredGraphPushesDepthFirstInTheOrderOfItsConnections) {
    Serializator::FromTextData(graph, R"ks({
        nodes: {
            {type: Probe, ID: -5},
            {type: Kovalt.Nodes.LogNode, ID: 1, message: late},
            {type: Kovalt.Nodes.AndBoleanNode, ID: -2},
            {type: Kovalt.Nodes.LogNode, ID: 3, message: "early "},
            {type: Kovalt.Nodes.LogNode, ID: 4},
        },
        connections: {
            "(-2, 0)-(-5, -1)", "(-5,-1) - (1, 0)", "(-2, 1)-(3, 0)",
            "(-5, -1)-(9, 0)", "(3, 7)-(-5, -1)",
        },
    })ks");
    const std::string text = Serializator::ToTextData(graph);
    EXPECT_THAT(Reader(text).ReadCollection<std::string>("connections").ToList(),
                ElementsAre("(-2, 0)-(-5, -1)", "(-5, -1)-(1, 0)", "(-2, 1)-(3, 0)"));
    EXPECT_THAT(text, testing::Not(HasSubstr(R"("message":"")")));

    const auto copy = Serializator::FromTextData<Graph>(text);
    EXPECT_EQ(Serializator::ToTextData(*copy), text);
    ProbeNode& probe = *copy->GetNodes<ProbeNode>().at(0);
    probe.Push(probe.port);
    EXPECT_EQ(TakeLog(), "early late");
    EXPECT_EQ(copy->GetNodes().at(1)->GetTitle(), "Log");
}

TEST_F(NodesTest, AConnectionThatIsNotTwoPortsIsRefused) {
    // The hyphen in "(1, 0)(-2, 0)" is a sign and does not separate two ports.
    for (const std::string text : {"(1, 0)", "(1, 0)(2, 0)", "(1, 0)(-2, 0)", "1x0-2x0", "-"})
        EXPECT_THROW(Serializator::FromTextData(graph, "{connections: {\"" + text + "\"}}"),
                     FormatError)
            << text;

    const ProbeNode stranger;
    // ProbeAt adds its probe before Connect throws. That probe is the node at index 0 in the next
    // check, where it already belongs to this graph.
    EXPECT_THROW(ProbeAt(stranger.port), ArgumentError);
    EXPECT_THROW(Graph().AddNode(graph.GetNodes().at(0)), ArgumentError);
}

// The probe connected first decides, so the constant true of the second never counts. Only the
// first value matters, and only if it is a bool: {} and {1, true} take no branch, {false} takes F,
// {} keeps F, {true, false} takes T and {0} keeps T. The push at the condition port adds no
// letter.
TEST_F(NodesTest, AnIfNodeKeepsTheLastConditionThatItCouldPull) {
    auto& branch = Add<IfNode>();
    auto& trigger = ProbeAt(branch.inputPort);
    auto& condition = ProbeAt(branch.conditionPort);
    ProbeAt(branch.conditionPort).answer = {true};
    std::string taken;
    ProbeAt(branch.truePort).onPushed = [&] { taken += 'T'; };
    ProbeAt(branch.falsePort).onPushed = [&] { taken += 'F'; };

    for (const Node::Values& answer :
         std::vector<Node::Values>{{}, {1, true}, {false}, {}, {true, false}, {0}}) {
        condition.answer = answer;
        trigger.Push(trigger.port);
        condition.Push(condition.port);
        taken += '.';
    }
    EXPECT_EQ(taken, "..F.F.T.T.");
}

TEST_F(NodesTest, GatesCombineTheBooleansThatArePushedOrPulled) {
    struct Case {
        Node::Values values;
        bool all;
        bool any;
    };
    const Case cases[]{
        {{}, true, false},          {{0, 1}, true, false},
        {{true, true}, true, true}, {{true, 1, false}, false, true},
        {{false}, false, false},
    };
    // Tries each case twice: pushed as one list, then pulled from one probe per value. The pusher
    // stays connected, but its empty answer adds nothing to the pull.
    const auto check = [&](BooleanGateNode& gate, const Node::Values& values, bool expected) {
        auto& result = ProbeAt(gate.resultPort);
        auto& pusher = ProbeAt(gate.valuesPort);
        pusher.Push(pusher.port, values);
        EXPECT_EQ(std::any_cast<bool>(result.received.at(0).at(0)), expected);

        for (const std::any& value : values)
            ProbeAt(gate.valuesPort).answer.push_back(value);
        EXPECT_EQ(result.Pull<bool>(result.port), expected);
        EXPECT_THAT(pusher.Pull(pusher.port), IsEmpty());
    };
    for (const auto& [values, all, any] : cases) {
        check(Add<AndBoleanNode>(), values, all);
        check(Add<OrBoleanNode>(), values, any);
    }
}

TEST_F(NodesTest, ACircleIsCutShortWithOneErrorEvenWhereItForks) {
    auto& gate = Add<AndBoleanNode>();
    // With two ways back into the gate, n rounds would mean 2^n pushes, so ending one branch at a
    // time would not do.
    graph.Connect(gate.resultPort, gate.valuesPort);
    graph.Connect(gate.resultPort, gate.valuesPort);
    auto& probe = ProbeAt(gate.valuesPort);
    probe.Push(probe.port);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("without end")));
    gate.Pull(gate.valuesPort);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("without end")));
}

TEST_F(NodesTest, AGraphMayBeReadAnewInTheMiddleOfAPush) {
    auto& sender = Add<ProbeNode>();
    ProbeAt(sender.port).onPushed = [&] { Serializator::FromTextData(graph, "{}"); };
    // Keeps the second probe alive when the first one's hook empties the graph, before the push
    // has reached it.
    const auto survivor = SharedFrom(&ProbeAt(sender.port));
    sender.Push(sender.port);
    EXPECT_EQ(survivor->received.size(), 1u);
    EXPECT_EQ(survivor->System(), nullptr);
    EXPECT_THAT(survivor->PullAll(survivor->port), IsEmpty());
}

} // namespace
} // namespace Kovalt
