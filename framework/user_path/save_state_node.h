#pragma once

#include "engine/core/ordered_map.h"
#include "framework/storage/game_data.h"
#include "framework/user_path/user_path_state.h"

namespace Kovalt::Core {

// The module of the player data that knows at which node each user path stands.
class UserPathData final : public GameData::Module {
public:
    static constexpr int noState = -1;

    int GetState(const std::string& pathID) const;
    // A negative node ID removes the entry.
    void SetState(const std::string& pathID, int nodeID);

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    OrderedMap<std::string, int> states;
};

// The base of a step that begins again at the next launch if the game quits while it runs. One with
// a negative ID is not remembered.
class SaveStateNode : public UserPathFilter {
public:
    void Initialize() override;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    bool IsStored() const;
    void Store(int state) const;

    bool hasStarted = false;
};

} // namespace Kovalt::Core
