#include "framework/user_path/save_state_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/app/app.h"
#include "framework/user_path/user_path.h"

#include <algorithm>

namespace Kovalt::Core {

int UserPathData::GetState(const std::string& pathID) const {
    const auto found = states.find(pathID);
    return found == states.end() ? noState : found->second;
}

void UserPathData::SetState(const std::string& pathID, int nodeID) {
    nodeID = std::max(nodeID, noState);
    if (nodeID == GetState(pathID))
        return;
    if (nodeID == noState)
        states.erase(pathID);
    else
        states[pathID] = nodeID;
    SetDirty();
}

void UserPathData::Serialize(Writer& writer) const {
    writer.Write("states", states);
}

void UserPathData::Deserialize(const Reader& reader) {
    states.clear();
    for (const auto& [pathID, nodeID] : reader.ReadDictionary<int>("states"))
        states[pathID] = nodeID;
}

void SaveStateNode::Initialize() {
    // An earlier node that resumed may have ended at once, and have started this one already.
    if (hasStarted || id < 0 || !Path())
        return;
    if (App::GetData().GetModule<UserPathData>()->GetState(Path()->ID()) == id)
        Start();
}

void SaveStateNode::OnStart() {
    hasStarted = true;
    Store(id);
}

void SaveStateNode::OnEnd() {
    // First, because the next node may store a state of its own.
    Store(UserPathData::noState);
    UserPathFilter::OnEnd();
}

void SaveStateNode::Store(int state) const {
    if (const UserPath* const path = Path())
        App::GetData().GetModule<UserPathData>()->SetState(path->ID(), state);
}

} // namespace Kovalt::Core
