#pragma once

#include "base/serialization/serializable.h"
#include "framework/nodes/port.h"

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace Kovalt::inline Nodes {

class NodeSystem;

// One element of a graph. It pushes values to the nodes that it is connected to, or pulls values
// from them. Both are plain nested calls, so one push can run a whole chain before it returns.
class Node : public virtual ISerializable, public std::enable_shared_from_this<Node> {
public:
    // A value is found only as the very type that it was given as, not as a base class of that.
    using Values = std::vector<std::any>;

    // Pushes and pulls nest no deeper. Nodes that pass one round in a circle get that far: this is
    // logged, and nothing more is delivered until the first call has returned.
    static constexpr int maxDepth = 256;

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Null while it is in no graph.
    NodeSystem* System() const { return system; }

    // In the order of their declaration.
    virtual std::vector<const Port*> GetPorts() const { return ports; }
    std::vector<const Port*> CollectPorts() const { return GetPorts(); }
    // Null when there is none.
    virtual const Port* GetPortByID(int portID) const;

    // Serves the port's connections in the graph's order, each completely before the next.
    void Push(const Port& port, const Values& args = {});
    // The answer to the port's first connection.
    Values Pull(const Port& port);
    // The first value of that answer, if it is an M.
    template <class M>
    std::optional<M> Pull(const Port& port) {
        const Values values = Pull(port);
        const M* const first = values.empty() ? nullptr : std::any_cast<M>(&values.front());
        return first ? std::optional<M>(*first) : std::nullopt;
    }
    // One answer for each of the port's connections.
    std::vector<Values> PullAll(const Port& port);

    // `targetPort` is this node's own. Connections have no direction, so it may be any of them.
    virtual void OnPortPushed(const Port& /*sourcePort*/, const Port& /*targetPort*/,
                              const Values& /*args*/) {}
    virtual Values OnPortPulled(const Port& /*sourcePort*/, const Port& /*targetPort*/) {
        return {};
    }

    // For a graph editor, which calls OnCreate on a node that it has newly made.
    virtual std::string IconName() const { return "Dot"; }
    virtual std::string GetTitle() const;
    virtual void OnCreate() {}

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Unique within the graph.
    int id = 0;

protected:
    Node() = default;

private:
    friend class NodeSystem;
    friend class Port;

    std::vector<std::shared_ptr<const Port>> PeersOf(const Port& port) const;

    NodeSystem* system = nullptr;
    std::vector<const Port*> ports;
};

} // namespace Kovalt::inline Nodes
