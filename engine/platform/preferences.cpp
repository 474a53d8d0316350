/*
 * Keeps typed values in memory and mirrors them in a text file. The constructor loads the whole
 * file, the getters read memory only, and a change writes the whole file again at once. isSaved
 * records whether the last write worked, so that a later Set or DeleteKey tries again after a
 * failure.
 */
#include "engine/platform/preferences.h"

#include "engine/core/console.h"
#include "engine/core/parse_number.h"
#include "engine/platform/file_system.h"

#include <fmt/core.h>

#include <array>
#include <iomanip>
#include <sstream>

// The file has a line for each value: int "music_on" "1"
namespace Kovalt::inline Engine {
namespace {

// In the order of the alternatives of a value.
constexpr std::array typeNames{"int", "float", "text"};

} // namespace

Preferences::Preferences(FileSystem& files, std::string path)
    : files(files), path(std::move(path)) {
    // Load may have stored some lines before it met a damaged one. Clearing them means that a file
    // counts whole or not at all.
    if (!Console::Guard([this] { Load(); }))
        values.clear();
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key writes nothing, unless an earlier write is still owed.
    if (values.erase(key) > 0 || !isSaved)
        Save();
}

template <class T>
T Preferences::Get(const std::string& key, T fallback) const {
    const auto found = values.find(key);
    // The type must match exactly: GetFloat on a stored int 1 gives the fallback, not 1.0.
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetText(const std::string& key, std::string fallback) const {
    return Get(key, std::move(fallback));
}

// Equality includes the type, so a float 1 over an int 1 is a change and is written. HasKey goes
// first because at raises for a missing key.
void Preferences::Set(const std::string& key, Value value) {
    // A slider sets the same value in every frame, and each write waits for the disk.
    if (isSaved && HasKey(key) && values.at(key) == value)
        return;
    values.insert_or_assign(key, std::move(value));
    Save();
}

void Preferences::Load() {
    // A missing file reads as an empty one and leaves no values.
    std::istringstream lines(files.Read(path).value_or(""));
    for (std::string type, key, text; lines >> type;) {
        lines >> std::quoted(key) >> std::quoted(text);
        std::optional<Value> value;
        if (type == typeNames[0])
            value = ParseNumber<int>(text);
        else if (type == typeNames[1])
            value = ParseNumber<float>(text);
        else if (type == typeNames[2])
            value = text;
        // An unknown type, an unreadable number or a missing quote raises, and so does a last line
        // without its line break, which is how a file cut short shows.
        if (!value || lines.get() != '\n')
            throw FormatError(path + " is damaged");
        values.insert_or_assign(key, std::move(*value));
    }
}

void Preferences::Save() {
    std::ostringstream lines;
    for (const auto& [key, value] : values) {
        // Floats get the shortest text that reads back as the same number, so 0.1f is stored as
        // 0.1.
        const auto text = std::visit([](const auto& any) { return fmt::format("{}", any); }, value);
        lines << typeNames[value.index()] << ' ' << std::quoted(key) << ' ' << std::quoted(text)
              << '\n';
    }
    // When the write fails, the values in memory stay as they are and only the flag changes.
    isSaved = Console::Guard([&] { files.Write(path, lines.view()); });
}

} // namespace Kovalt::inline Engine
