#include "framework/nodes/node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extension_string.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"
#include "engine/reflection/class_registry.h"
#include "framework/nodes/node_system.h"

#include <algorithm>

namespace Kovalt::inline Nodes {
namespace {

struct Nesting {
    int depth = 0;
    // It lasts until the outermost call ends, or a circle that forks would take for ever to unwind.
    bool hasOverflowed = false;
};

// Makes one call from `source` to another node, unless calls are nested too deep.
template <class Call>
void Deliver(const Port& source, Call call) {
    Nesting& nesting = Global<Nesting>();
    if (nesting.depth == Node::maxDepth && !std::exchange(nesting.hasOverflowed, true))
        Console::Error(fmt::format("Nodes call each other without end, at port {} of node {}",
                                   source.id, source.node.id));
    if (nesting.hasOverflowed)
        return;

    ++nesting.depth;
    const ScopeExit leave([&nesting] {
        if (--nesting.depth == 0)
            nesting.hasOverflowed = false;
    });
    call();
}

Node::Values Ask(const Port& source, const Port& target) {
    Node::Values answer;
    Deliver(source, [&] { answer = target.node.OnPortPulled(source, target); });
    return answer;
}

} // namespace

Port::Port(Node& node, int id, const char* name, Info info, Side side)
    : node(node), id(id), name(name), info(info), side(side) {
    node.ports.push_back(this);
}

const Port* Node::GetPortByID(int portID) const {
    const std::vector<const Port*> all = GetPorts();
    const auto found = std::ranges::find(all, portID, &Port::id);
    return found == all.end() ? nullptr : *found;
}

void Node::Push(const Port& port, const Values& args) {
    // A receiver may have the graph read anew, which lets go of this node.
    const auto self = weak_from_this().lock();
    for (const auto& peer : PeersOf(port))
        Deliver(port, [&] { peer->node.OnPortPushed(port, *peer, args); });
}

Node::Values Node::Pull(const Port& port) {
    const auto self = weak_from_this().lock();
    const auto peers = PeersOf(port);
    return peers.empty() ? Values() : Ask(port, *peers.front());
}

std::vector<Node::Values> Node::PullAll(const Port& port) {
    const auto self = weak_from_this().lock();
    std::vector<Values> answers;
    for (const auto& peer : PeersOf(port))
        answers.push_back(Ask(port, *peer));
    return answers;
}

std::string Node::GetTitle() const {
    return NameFormat(TypeOf(*this).Name(), "", "Node", true);
}

void Node::Serialize(Writer& writer) const {
    writer.Write("ID", id);
}

void Node::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
}

std::vector<std::shared_ptr<const Port>> Node::PeersOf(const Port& port) const {
    std::vector<std::shared_ptr<const Port>> peers;
    if (!system)
        return peers;
    for (const NodeSystem::Connection& connection : system->Connections()) {
        if (connection.Contains(&port)) {
            const Port* const peer = connection.GetAnother(&port);
            peers.emplace_back(peer->node.shared_from_this(), peer);
        }
    }
    return peers;
}

} // namespace Kovalt::inline Nodes
