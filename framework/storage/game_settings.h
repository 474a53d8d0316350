#pragma once

#include "engine/core/ordered_map.h"
#include "framework/storage/save_file.h"

namespace Kovalt {

// The base of all modules of the settings file. Register each, or it cannot be stored.
class SettingsModule : public SaveModule {};

// The player's preferences. They are written in the frame after a change.
class GameSettings final : public SaveFile {
    struct Holder;

public:
    // Until Load has run it holds the defaults, and nothing is written.
    static GameSettings& Instance();
    // Reads the file; a second call does nothing. With an empty key the file is plain text, which
    // is logged as an error.
    static Routine Load(std::string cryptKey);

    // Never null: a missing module is made with its defaults, which does not count as a change.
    template <std::derived_from<SettingsModule> M>
    std::shared_ptr<M> GetModule() {
        return FindOrAddModule<M>();
    }

    // Free values. An absent one reads as the empty text.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, std::string value);
    // Raises InvalidOperationError until Load has run, or the defaults would replace the file.
    void Save() override;
    void Clear() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    GameSettings();

    OrderedMap<std::string, std::string> dictionary;
    bool hasBegunLoading = false;
};

} // namespace Kovalt
