/*
 * Turns YAML level sources named on the command line into files inside a game package. All sources
 * are compiled together, and the first write comes only after that has succeeded with no fault
 * collected, so a bad source stops the run early. Exceptions end in main, as a message on stderr
 * and exit status 1.
 */
#include "base/base_module.h"
#include "base/utilities/log.h"
#include "engine/assets/data_node.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/engine_module.h"
#include "engine/platform/headless_platform.h"
#include "framework/framework_module.h"
#include "game/game_module.h"
#include "tools/levels/level_compiler.h"

#include <cstdio>
#include <filesystem>

namespace Kovalt {
namespace {

using KMatchThree::Levels::TextFile;

// Whatever the game would log while it reads the catalogue or the levels is a fault of the data.
struct Faults : KDebug::ILogger {
    void OnLogMessage(const KDebug::IMessage& message) override { lines.push_back(message.Head()); }

    std::vector<std::string> lines;
};

void Compile(const std::string& package, const std::vector<std::string>& sourcePaths) {
    HeadlessPlatform::Install({.packagedFolder = package});
    Console::SetEcho(false);
    const auto faults = std::make_shared<Faults>();
    const Subscription entries = Console::OnEntry().Subscribe([&](const Console::Entry& entry) {
        // Log entries are skipped here because log messages reach the same list through the logger
        // added below.
        if (entry.kind != Console::Kind::Log)
            faults->lines.push_back(entry.text);
    });
    KDebug::Log::AddLogger(faults);
    RegisterEngine();
    RegisterBase();
    RegisterFramework();
    KMatchThree::RegisterGame();

    FileSystem files;
    std::vector<TextFile> sources;
    for (const std::string& path : sourcePaths)
        sources.push_back({path, files.Read(path).value_or("")});
    const std::vector<TextFile> outputs = KMatchThree::Levels::CompileLevels(sources);
    // Only the first fault is reported, and this must stay ahead of the write loop.
    if (!faults->lines.empty())
        throw DataError(faults->lines.front());
    for (const TextFile& output : outputs) {
        const std::string path = PathInside(package, output.path);
        files.Write(path, output.text);
        // Files are written for their owner alone, but a package is for every user of the machine.
        using std::filesystem::perms;
        // The add option keeps the permissions that the file already has instead of replacing
        // them.
        permissions(path, perms::group_read | perms::others_read,
                    std::filesystem::perm_options::add);
    }
}

} // namespace
} // namespace Kovalt

int main(int argc, char** argv) {
    int status = 0;
    try {
        if (argc < 2)
            throw Kovalt::ArgumentError("Usage: level_tool PACKAGE SOURCE.yaml...");
        // With argc at 2 both pointers are equal, so the list of sources is empty.
        Kovalt::Compile(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    // Reached after success and failure alike, once Compile's locals, its console subscription
    // among them, are gone.
    Kovalt::ResetGlobals();
    return status;
}
