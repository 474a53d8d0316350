#pragma once

#include "framework/storage/save_file.h"

namespace Kovalt {

// What the player has earned and reached. It is written at most once a second.
class GameData final : public SaveFile {
public:
    // The base of all modules of this file. Register each, or it cannot be stored.
    class Module : public SaveModule {};

    // The file is "Data/<name>.ks" of the per-user folder. With an empty key it is plain text.
    GameData(std::string_view name, std::string_view cryptKey);

    Routine Load() { return Read(File()); }
    // A file that is missing or cannot be read leaves the modules as they are.
    Routine ReadFromFile(std::string fileName) { return Read(Sibling(std::move(fileName))); }
    using SaveFile::Initialize;

    // Never null: a missing module is made with its defaults, which does not count as a change.
    template <std::derived_from<Module> M>
    std::shared_ptr<M> GetModule() {
        return FindOrAddModule<M>();
    }

    // Null when there is an M already.
    template <std::derived_from<Module> M>
    std::shared_ptr<M> CreateModule() {
        return FindModule<M>() ? nullptr : GetModule<M>();
    }

    template <std::derived_from<Module> M>
    bool CreateModule(std::shared_ptr<M>& module) {
        module = CreateModule<M>();
        return module != nullptr;
    }

    using SaveFile::Save;
    // Writing to another file leaves a change waiting for this one.
    void Save(std::string fileName);
    void Backup(std::string_view name);
    // The modules are replaced in the next pass of the global core.
    void Restore(std::string_view name);

    void Deserialize(const Reader& reader) override;
};

} // namespace Kovalt
