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
    if (!hasStarted && IsStored())
        Start();
}

void SaveStateNode::OnStart() {
    hasStarted = true;
    Store(id);
}

void SaveStateNode::OnEnd() {
    // Another node may have stored a state of its own meanwhile, and the next one is about to.
    if (IsStored())
        Store(UserPathData::noState);
    UserPathFilter::OnEnd();
}

bool SaveStateNode::IsStored() const {
    const UserPath* const path = Path();
    return path && id >= 0 && App::GetData().GetModule<UserPathData>()->GetState(path->ID()) == id;
}

void SaveStateNode::Store(int state) const {
    if (const UserPath* const path = Path())
        App::GetData().GetModule<UserPathData>()->SetState(path->ID(), state);
}

} // namespace Kovalt::Core
