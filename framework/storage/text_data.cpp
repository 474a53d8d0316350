/*
 * Turns a path and a catalogue into a full path, checking access on the way, and then reads,
 * writes or removes the text there. Reading uses the file system, or a request where the
 * catalogue's root is an address; writing and removing use the file system only. LoadText and
 * LoadTextProcess share the same request routine, the first blocking until it ends and the second
 * yielding between polls.
 */
#include "framework/storage/text_data.h"

#include "engine/core/console.h"
#include "engine/platform/platform.h"

#include <fmt/core.h>

#include <filesystem>

namespace Kovalt::TextData {
namespace {

constexpr TimeSpan pollInterval(3 * TimeSpan::ticksPerMillisecond);

std::string NameOf(TextCatalog catalog) {
    switch (catalog) {
    case TextCatalog::Packaged: return "Packaged";
    case TextCatalog::AuthoringResources: return "AuthoringResources";
    case TextCatalog::Persistent: return "Persistent";
    case TextCatalog::ProjectFolder: return "ProjectFolder";
    }
    // A number outside the enum is given as digits, so the exception still tells which value was
    // passed.
    return std::to_string(static_cast<int>(catalog));
}

std::filesystem::path ApplicationFolder() {
    // With a packaged folder of "/games/app/Data" this is "/games/app", and GetPath then places
    // the project folder at "/games/Storage".
    return std::filesystem::path(Platform::Current().PackagedFolder()).parent_path();
}

// Only the root decides this, so no file name can turn a read into a request.
bool IsReachedByAddress(TextCatalog catalog) {
    // The editor reads through the file system whatever the root looks like.
    return !Platform::Current().Info().isEditor &&
           GetPath(catalog).find("://") != std::string::npos;
}

// Left as they are, escapes in a name would be undone by the request: "%2E%2E" is "..".
std::string EscapePath(std::string_view path) {
    std::string escaped;
    // Slashes are kept as they are, so the folders of the path survive the escaping.
    for (const char letter : path)
        escaped += letter == '/' ? "/" : EscapeForAddress({&letter, 1});
    return escaped;
}

std::string WritablePath(std::string_view path, TextCatalog catalog) {
    // GetFullPath checks read access as well, so a catalogue must grant both before anything is
    // written or removed.
    if (!HasWriteAccess(catalog))
        throw InvalidOperationError("No write access for the catalog: " + NameOf(catalog));
    return GetFullPath(path, catalog);
}

} // namespace

std::string GetPath(TextCatalog catalog) {
    switch (catalog) {
    case TextCatalog::Packaged: return Platform::Current().PackagedFolder();
    case TextCatalog::AuthoringResources: return ApplicationFolder() / "Authoring Resources";
    case TextCatalog::Persistent: return Platform::Current().UserFolder();
    case TextCatalog::ProjectFolder: return ApplicationFolder().parent_path() / "Storage";
    }
    Console::Error("Unknown type of catalog");
    return {};
}

std::string GetFullPath(std::string_view path, TextCatalog catalog) {
    if (!HasReadAccess(catalog))
        throw InvalidOperationError("No read access for the catalog: " + NameOf(catalog));
    const std::string root = GetPath(catalog);
    // Stops before PathInside when there is no root to stay inside. SaveText and RemoveText take
    // the empty result as nothing to do.
    if (root.empty())
        return {};
    return PathInside(root, IsReachedByAddress(catalog) ? EscapePath(path) : path);
}

std::string LoadText(std::string_view path, TextCatalog catalog) {
    const std::string fullPath = GetFullPath(path, catalog);
    if (!IsReachedByAddress(catalog))
        return LoadTextFromFile(fullPath);

    std::string text;
    const auto keep = [&text](std::string result) { text = std::move(result); };
    // One step is enough because a fast request does not yield. When it raises, Guard logs the
    // error, keep is not called and text stays empty.
    Console::Guard([&] { LoadTextFromRequest(fullPath, true, keep).Step(); });
    return text;
}

// The path and the receiver are taken by value because a routine can outlive the call that made
// it, and a reference could dangle by then.
Routine LoadTextProcess(std::string path, TextReceiver getResult, TextCatalog catalog) {
    const std::string fullPath = GetFullPath(path, catalog);
    if (IsReachedByAddress(catalog))
        co_yield LoadTextFromRequest(fullPath, false, std::move(getResult));
    else
        getResult(LoadTextFromFile(fullPath));
}

Routine LoadTextFromRequest(std::string url, bool fast, TextReceiver getResult) {
    const std::shared_ptr<const AddressRequest> request = Platform::Current().Request(url);
    if (fast) {
        // Sleeping between polls keeps the wait from spinning on the processor.
        while (!request->IsDone())
            Clock::Current().Sleep(pollInterval);
    } else {
        // Yields at least once, even when the request is already done at the first look.
        do
            co_yield NextStep;
        while (!request->IsDone());
    }

    if (request->result != RequestResult::Success)
        throw FileError(fmt::format("Text is not loaded.\n{0}: {1}\n{2}",
                                    Engine::NameOf(request->result), request->error, url));
    getResult(request->text);
}

std::string LoadTextFromFile(const std::string& path) {
    return Platform::Current().Files().Read(path).value_or("");
}

void SaveText(std::string_view path, std::string_view text, TextCatalog catalog) {
    if (const std::string fullPath = WritablePath(path, catalog); !fullPath.empty())
        Platform::Current().Files().Write(fullPath, text);
}

void RemoveText(std::string_view path, TextCatalog catalog) {
    if (const std::string fullPath = WritablePath(path, catalog); !fullPath.empty())
        Platform::Current().Files().Remove(fullPath);
}

} // namespace Kovalt::TextData
