#pragma once

#include "base/utilities/pair.h"
#include "framework/nodes/node.h"

#include <string_view>

namespace Kovalt::inline Engine {

class Type;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Nodes {

// A graph: nodes, and connections between their ports. A node that outlives it, as in a routine
// that still runs, is connected to nothing.
class NodeSystem : public virtual ISerializable {
public:
    using Connection = Pair<const Port*>;

    NodeSystem(const NodeSystem&) = delete;
    NodeSystem& operator=(const NodeSystem&) = delete;
    ~NodeSystem() override { Clear(); }

    const std::vector<std::shared_ptr<Node>>& GetNodes() const { return nodes; }
    // Those that are an M.
    template <class M>
    std::vector<std::shared_ptr<M>> GetNodes() const {
        std::vector<std::shared_ptr<M>> found;
        for (const auto& node : nodes)
            if (auto match = std::dynamic_pointer_cast<M>(node))
                found.push_back(std::move(match));
        return found;
    }
    const std::vector<Connection>& Connections() const { return connections; }

    // Raises ArgumentError for null, and for a node that is in a graph already.
    void AddNode(std::shared_ptr<Node> node);
    // Raises ArgumentError for a port whose node is not in this graph.
    void Connect(const Port& a, const Port& b);

    // The base classes of the nodes that a graph editor is to offer.
    virtual std::vector<const Type*> GetSupportedNodeTypes() const;

    void Serialize(Writer& writer) const override;
    // Drops a connection to a node or port that does not exist. One that is not of the form
    // "(node, port)-(node, port)" raises FormatError.
    void Deserialize(const Reader& reader) override;

protected:
    NodeSystem() = default;

private:
    void Clear();
    const Port* FindPort(std::string_view address) const;

    std::vector<std::shared_ptr<Node>> nodes;
    // Only between the ports of `nodes`, which keeps them alive.
    std::vector<Connection> connections;
};

} // namespace Kovalt::inline Nodes
