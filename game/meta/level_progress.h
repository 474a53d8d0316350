#pragma once

#include "engine/core/ordered_map.h"
#include "framework/storage/game_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KMatchThree::Meta {

using namespace Kovalt;

// The player's best score of every level played, per world, and the count of levels won. A level
// counts as completed exactly when its record holds a score above 0. Nothing here marks the
// module dirty: whoever changes it calls SetDirty.
class LevelProgressModule final : public GameData::Module {
public:
    // The record of one level.
    class Level final : public ISerializable {
    public:
        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        std::string ID;
        int score = 0;
    };

    // The records of one world, in the order of their first recording.
    class World final : public ISerializable {
    public:
        // Compared exactly: "1" and "01" are two levels.
        std::shared_ptr<Level> GetLevel(std::string_view levelID) const;
        // 0 without a record.
        int GetBestScore(std::string_view levelID) const;
        // Whatever the record held; a missing one is appended.
        void SetBestScore(std::string_view levelID, int score);
        bool Complete(std::string_view levelID) const;

        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        std::vector<std::shared_ptr<Level>> levels;
    };

    // The module of the player's data.
    static std::shared_ptr<LevelProgressModule> Get();

    // The world's record; a missing one is added when `createNew` is set, else null.
    std::shared_ptr<World> GetWorldPropgress(std::string_view worldName, bool createNew);

    // "worlds", then "successCount".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    OrderedMap<std::string, std::shared_ptr<World>> worlds;
    int successCount = 0;
};

} // namespace KMatchThree::Meta
