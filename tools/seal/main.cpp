#include "engine/core/utf8.h"
#include "engine/platform/file_system.h"
#include "tools/seal/seal.h"

#include <cstdio>
#include <filesystem>

namespace Kovalt {
namespace {

void SealFile(const std::filesystem::path& output, const std::string& source) {
    FileSystem files;
    const std::string text = files.Read(source).value_or("");
    // The game would take either for a file that does not decrypt, and say nothing.
    if (text.empty() || !Utf8::IsValid(text))
        throw FormatError(source + ": is missing, empty or not UTF-8");
    files.Write(output, Seal(output.stem().string(), text));

    // Files are written for their owner alone, but a package is for every user of the machine.
    using std::filesystem::perms;
    permissions(output, perms::group_read | perms::others_read, std::filesystem::perm_options::add);
}

} // namespace
} // namespace Kovalt

int main(int argc, char** argv) {
    try {
        if (argc != 3)
            throw Kovalt::ArgumentError("Usage: seal_tool OUTPUT.ks SOURCE.ks");
        Kovalt::SealFile(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
