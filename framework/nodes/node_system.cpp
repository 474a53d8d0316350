#include "framework/nodes/node_system.h"

#include "base/serialization/writer.h"
#include "base/utilities/int2.h"
#include "engine/reflection/class_registry.h"
#include "framework/storage/object_list.h"

#include <algorithm>

namespace Kovalt::inline Nodes {
namespace {

std::string AddressOf(const Port& port) {
    return int2(port.node.id, port.id).ToString();
}

} // namespace

void NodeSystem::AddNode(std::shared_ptr<Node> node) {
    if (!node || node->system)
        throw ArgumentError("The node is null, or is in a graph already");
    node->system = this;
    nodes.push_back(std::move(node));
}

void NodeSystem::Connect(const Port& a, const Port& b) {
    if (a.node.system != this || b.node.system != this)
        throw ArgumentError("Both ports must be those of this graph's nodes");
    connections.emplace_back(&a, &b);
}

std::vector<const Type*> NodeSystem::GetSupportedNodeTypes() const {
    return {&TypeOf<Node>()};
}

void NodeSystem::Serialize(Writer& writer) const {
    std::vector<std::string> texts;
    texts.reserve(connections.size());
    for (const Connection& connection : connections)
        texts.push_back(AddressOf(*connection.A()) + '-' + AddressOf(*connection.B()));
    writer.Write("nodes", nodes);
    writer.Write("connections", texts);
}

void NodeSystem::Deserialize(const Reader& reader) {
    Clear();
    for (auto& node : ReadObjects<Node>(reader, "nodes"))
        AddNode(std::move(node));

    for (const std::string_view text : reader.ReadCollection<std::string>("connections")) {
        // A dash before the first closing parenthesis is the sign of a number.
        const std::size_t dash = std::min(text.find('-', text.find(')')), text.size());
        const Port* const a = FindPort(text.substr(0, dash));
        const Port* const b = FindPort(text.substr(dash));
        if (a && b)
            Connect(*a, *b);
    }
}

void NodeSystem::Clear() {
    connections.clear();
    for (const auto& node : std::exchange(nodes, {}))
        node->system = nullptr;
}

const Port* NodeSystem::FindPort(std::string_view address) const {
    const int2 ids = int2::Parse(address);
    const auto found = std::ranges::find(nodes, ids.X(), &Node::id);
    return found == nodes.end() ? nullptr : (*found)->GetPortByID(ids.Y());
}

} // namespace Kovalt::inline Nodes
