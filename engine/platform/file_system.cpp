/*
 * Reads, replaces and removes whole files through POSIX calls, and raises FileError with the
 * system's reason. Exists, Read and Remove ask IsFile first, so a missing file is an ordinary
 * answer while an unreachable one raises. Write fills a temporary file beside the target, flushes
 * it, renames it over the target and then flushes the folder; that order keeps the old bytes whole
 * until the new ones are.
 */
#include "engine/platform/file_system.h"

#include "engine/platform/descriptor.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Kovalt::inline Engine {
namespace {

// The default code is read from errno at the place of the call, so no other system call may come
// between the failure and this.
[[noreturn]] void Fail(std::string_view action, const std::string& path, int code = errno) {
    throw FileError(
        fmt::format("Cannot {} {}: {}", action, path, std::generic_category().message(code)));
}

// The system would cut the path short there, and so reach another file.
bool HasZeroByte(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

bool IsFile(const std::string& path) {
    if (HasZeroByte(path))
        return false;
    struct stat status{};
    if (stat(path.c_str(), &status) == 0)
        return S_ISREG(status.st_mode);
    // A file that is only out of reach must not pass for a missing one, or it is written over.
    if (errno != ENOENT && errno != ENOTDIR)
        Fail("reach", path);
    return false;
}

bool WriteAll(const Descriptor& file, std::string_view bytes) {
    // One write may take fewer bytes than it is offered: if 4 of 10 are taken, the next round
    // offers the other 6. An interrupted call is simply repeated.
    while (!bytes.empty()) {
        const ssize_t count = write(file.Number(), bytes.data(), bytes.size());
        if (count >= 0)
            bytes.remove_prefix(count);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

// Makes a renaming last. Some file systems cannot, and the file is whole either way.
void FlushFolder(const std::filesystem::path& path) {
    const Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        fsync(folder.Number());
}

} // namespace

std::string PathInside(std::string_view folder, std::string_view relative) {
    const std::filesystem::path path(relative);
    // Whole elements are compared, so "a..b" passes, while "a/../b" is refused although it would
    // end inside the folder.
    if (path.has_root_path() || HasZeroByte(relative) ||
        std::ranges::any_of(path, [](const auto& element) { return element == ".."; }))
        throw ArgumentError(fmt::format("The path \"{}\" leaves its folder", relative));
    return folder / path;
}

bool FileSystem::Exists(const std::string& path) {
    return IsFile(path);
}

std::optional<std::string> FileSystem::Read(const std::string& path) {
    if (!IsFile(path))
        return std::nullopt;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen())
        Fail("read", path);

    std::string bytes;
    // The size only saves reallocations. The loop below reads to the end, even if the file has
    // grown since.
    if (struct stat status{}; fstat(file.Number(), &status) == 0)
        bytes.reserve(status.st_size);
    std::array<char, 65'536> block;
    // Only 0, the end of the file, stops the loop; a failure gives -1 and enters it.
    while (const ssize_t count = read(file.Number(), block.data(), block.size())) {
        if (count > 0)
            bytes.append(block.data(), count);
        else if (errno != EINTR)
            Fail("read", path);
    }
    return bytes;
}

void FileSystem::Write(const std::string& path, std::string_view bytes) {
    // No system call has failed here, so the code is given instead of taken from errno.
    if (HasZeroByte(path))
        Fail("write", path, EINVAL);
    std::error_code error;
    // A bare name such as "save" has an empty parent path; made absolute, it yields a folder to
    // create and to flush.
    const auto folder = std::filesystem::absolute(path, error).parent_path();
    if (!error)
        std::filesystem::create_directories(folder, error);
    if (error)
        Fail("write", path, error.value());

    // A name of its own, so that two running games cannot mix their bytes.
    std::string temporary = path + ".XXXXXX";
    // The X's are replaced in place, so from here on this string holds the real name.
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen())
        Fail("write", path);
    // The flush must precede the renaming, or a power cut could leave the target's name on
    // incomplete bytes.
    if (!WriteAll(file, bytes) || fsync(file.Number()) != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept because unlink may overwrite errno.
        const int code = errno;
        unlink(temporary.c_str());
        Fail("write", path, code);
    }
    FlushFolder(folder);
}

void FileSystem::Remove(const std::string& path) {
    if (IsFile(path) && unlink(path.c_str()) != 0)
        Fail("remove", path);
}

} // namespace Kovalt::inline Engine
