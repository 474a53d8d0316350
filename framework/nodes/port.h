#pragma once

#include "base/utilities/sides.h"

namespace Kovalt::inline Nodes {

class Node;

// A place on a node where connections end. Declare it as a field of its node, which it then joins:
//     const Port outputPort{*this, 1, "Output", Port::Info::Output, Side::Bottom};
class Port {
public:
    enum class Info { Input = 1, Output = 2, DoubleSide = 3, MultipleConnection = 4 };

    Port(Node& node, int id, const char* name, Info info, Side side);
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    bool operator==(const Port& other) const { return this == &other; }

    Node& node;
    // Unique within the node. Stored connections hold it.
    const int id;
    // These three only describe the port to a graph editor.
    const char* const name;
    const Info info;
    const Side side;
};
void EnableFlags(Port::Info);

} // namespace Kovalt::inline Nodes
