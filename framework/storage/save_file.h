#pragma once

#include "engine/core/event.h"
#include "framework/routines/coroutine_core.h"
#include "framework/storage/data_file.h"

namespace Kovalt {

class SaveFile;

// One kind of data in a per-user file.
class SaveModule : public virtual ISerializable {
public:
    // It belongs to a file now: it has been read, or made with its defaults.
    virtual void Initialize() {}
    // Call it after every change, to have the file written.
    void SetDirty();

private:
    friend class SaveFile;

    std::weak_ptr<SaveFile> owner;
};

// A per-user file of modules, which writes itself once it has been read: soon after a change, on
// quitting and on going to the background. A write that fails is logged and tried again a second
// later. What cannot be read, be it the whole file or one module, counts as absent, but the file is
// not written over until it has been copied to its name plus ".damaged".
//
// It must be owned by a shared_ptr.
class SaveFile : public virtual ISerializable, public std::enable_shared_from_this<SaveFile> {
public:
    void SetDirty() { isDirty = true; }
    bool IsDirty() const { return isDirty; }
    // Writes the file now. When that raises, a change that was waiting still waits.
    virtual void Save();
    // Forgets everything.
    virtual void Clear();

    void Serialize(Writer& writer) const override;

protected:
    static constexpr std::string_view modulesKey = "modules";

    // `writeGap` is the least engine time between two writes of the dirty check, in seconds.
    SaveFile(std::string fileName, std::string reportTitle, float writeGap);

    // With the empty text the file is plain.
    void SetKey(std::string_view textKey);
    const DataFile& File() const { return file; }
    // Another file of the same folder and key.
    DataFile Sibling(std::string fileName) const;
    // Takes over what `source` holds, and then initializes.
    Routine Read(DataFile source);
    // Initializes the modules, and starts a dirty check in place of any earlier one.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    template <class M>
    std::shared_ptr<M> FindModule() const {
        for (const auto& module : modules)
            if (auto found = std::dynamic_pointer_cast<M>(module))
                return found;
        return nullptr;
    }

    template <class M>
    std::shared_ptr<M> FindOrAddModule() {
        std::shared_ptr<M> module = FindModule<M>();
        if (!module)
            AddModule(module = std::make_shared<M>());
        return module;
    }

    template <class M>
    void SetModules(const std::vector<std::shared_ptr<M>>& stored) {
        modules.assign(stored.begin(), stored.end());
        for (const auto& module : modules)
            module->owner = shared_from_this();
    }

private:
    static Routine DirtyCheck(std::weak_ptr<SaveFile> weakSelf);

    // False when some of it is lost.
    bool ReadRecord(std::string_view text);
    void AddModule(std::shared_ptr<SaveModule> module);
    // False when a write was due and failed.
    bool Flush();
    void KeepDamagedFile();

    DataFile file;
    std::string reportTitle;
    float writeGap;
    std::vector<std::shared_ptr<SaveModule>> modules;
    bool isInitialized = false;
    bool isDirty = false;
    // The file on the disk could not be read whole, and no copy of it has been made yet.
    bool isDamaged = false;
    RunningRoutine dirtyCheck;
    Subscription quitWatch;
    Subscription backgroundWatch;
};

} // namespace Kovalt
