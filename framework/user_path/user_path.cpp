/*
 * Starts the stored user paths and saves each as its ID followed by the node system's own data.
 * Initialize walks the storage and launches each graph, which hands control to its states.
 */
#include "framework/user_path/user_path.h"

#include "engine/reflection/class_registry.h"
#include "framework/nodes/basic_nodes.h"
#include "framework/storage/storage.h"
#include "framework/user_path/user_path_state.h"

namespace Kovalt::Core {

Storage<UserPath>& UserPath::GetStorage() {
    return Storage<UserPath>::Packaged("UserPath", false);
}

void UserPath::Initialize() {
    for (const auto& path : GetStorage())
        path->Launch();
}

void UserPath::Launch() {
    // Initialize is empty in UserPathState, so launching a graph has an effect only through states
    // that override it.
    for (const auto& state : GetNodes<UserPathState>())
        state->Initialize();
}

std::vector<const Type*> UserPath::GetSupportedNodeTypes() const {
    return {&TypeOf<BasicNode>(), &TypeOf<UserPathState>()};
}

void UserPath::Serialize(Writer& writer) const {
    writer.Write("ID", id);
    NodeSystem::Serialize(writer);
}

void UserPath::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
    NodeSystem::Deserialize(reader);
}

} // namespace Kovalt::Core
