#include "framework/storage/save_file.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/app/application.h"
#include "engine/core/console.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/waits.h"
#include "framework/storage/crypt_key.h"
#include "framework/storage/reporter.h"

#include <fmt/core.h>

namespace Kovalt {
namespace {

constexpr float retryDelay = 1;
constexpr const char* damagedSuffix = ".damaged";

} // namespace

void SaveModule::SetDirty() {
    if (const auto file = owner.lock())
        file->SetDirty();
}

SaveFile::SaveFile(std::string fileName, std::string reportTitle, float writeGap)
    : file{std::move(fileName), TextCatalog::Persistent},
      reportTitle(std::move(reportTitle)),
      writeGap(writeGap) {}

void SaveFile::Save() {
    KeepDamagedFile();
    file.Write(*this);
    isDirty = false;
}

void SaveFile::Clear() {
    modules.clear();
    SetDirty();
}

void SaveFile::Serialize(Writer& writer) const {
    writer.Write(modulesKey, modules);
}

void SaveFile::SetKey(std::string_view textKey) {
    file.key = textKey.empty() ? nullptr : &CryptKey::Get(textKey);
}

DataFile SaveFile::Sibling(std::string fileName) const {
    return {std::move(fileName), file.catalog, file.key};
}

Routine SaveFile::Read(DataFile source) {
    // It stays unset when the disk refuses the read, which is then logged.
    std::optional<std::string> content;
    co_yield TextData::LoadTextProcess(
        source.Path(), [&content](std::string text) { content = std::move(text); }, source.catalog);

    const std::string text = source.Open(content.value_or(""));
    const bool isOwnFile = source.name == file.name;
    const bool isWhole = text.empty() ? content == "" : ReadRecord(text);
    // What came from another file is not in ours yet.
    isDirty |= !isOwnFile && !text.empty();
    if (!isWhole) {
        Console::Error(
            fmt::format("{} is damaged: what cannot be read is left out", source.Path()));
        isDamaged |= isOwnFile;
        Console::Guard([this] { KeepDamagedFile(); });
    }
    Initialize();
}

bool SaveFile::ReadRecord(std::string_view text) {
    const Reader record(text);
    Deserialize(record);
    // The reader passes over a module of an unknown class, such as a later version has written.
    const Reader::Entry* const stored = record.FindEntry(modulesKey);
    const auto isRecord = [](const Reader::Entry& entry) { return !entry.childs.empty(); };
    return stored && std::ranges::count_if(stored->childs, isRecord) == std::ssize(modules);
}

void SaveFile::Initialize() {
    isInitialized = true;
    // A module may ask for another, which then joins the list; and none may keep us from saving.
    for (const auto& module : std::vector(modules))
        Console::Guard([&] { module->Initialize(); });

    const std::weak_ptr<SaveFile> self = shared_from_this();
    if (dirtyCheck.IsRunning())
        Stop(dirtyCheck);
    dirtyCheck = Run(DirtyCheck(self));
    quitWatch = Application::Instance().onQuit.Subscribe(self, [this] { Flush(); });
    backgroundWatch = Application::Instance().onBackground.Subscribe(self, [this] { Flush(); });
    Reporter::Add(reportTitle, self);
}

Routine SaveFile::DirtyCheck(std::weak_ptr<SaveFile> weakSelf) {
    while (auto self = weakSelf.lock()) {
        float pause = 0;
        if (self->isDirty)
            pause = self->Flush() ? self->writeGap : retryDelay;
        self.reset();
        if (pause > 0)
            co_yield Wait(pause);
        co_yield NextStep;
    }
}

void SaveFile::AddModule(std::shared_ptr<SaveModule> module) {
    module->owner = shared_from_this();
    module->Initialize();
    modules.push_back(std::move(module));
}

bool SaveFile::Flush() {
    return !isDirty || Console::Guard([this] { Save(); });
}

void SaveFile::KeepDamagedFile() {
    if (!isDamaged)
        return;
    const std::string content = TextData::LoadText(file.Path(), file.catalog);
    if (!content.empty())
        TextData::SaveText(file.Path() + damagedSuffix, content, file.catalog);
    isDamaged = false;
}

} // namespace Kovalt
