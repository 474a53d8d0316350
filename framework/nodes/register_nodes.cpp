#include "framework/nodes/register_nodes.h"

#include "framework/framework_module.h"
#include "framework/nodes/basic_nodes.h"
#include "framework/nodes/node_system.h"

namespace Kovalt::inline Nodes {

void RegisterNodes() {
    CodeModule& module = FrameworkModule();
    module.AddClass<NodeSystem, ISerializable>("Kovalt.Nodes.NodeSystem").Abstract();
    module.AddClass<Node, ISerializable>("Kovalt.Nodes.Node").Abstract();
    module.AddClass<BasicNode, Node>("Kovalt.Nodes.BasicNode").Abstract();
    module.AddClass<IfNode, BasicNode>("Kovalt.Nodes.IfNode");
    module.AddClass<AndBoleanNode, BasicNode>("Kovalt.Nodes.AndBoleanNode");
    module.AddClass<OrBoleanNode, BasicNode>("Kovalt.Nodes.OrBoleanNode");
    module.AddClass<LogNode, BasicNode>("Kovalt.Nodes.LogNode");
}

} // namespace Kovalt::inline Nodes
