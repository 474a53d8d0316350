#pragma once

#include <map>
#include <string>
#include <variant>

namespace Kovalt::inline Engine {

class FileSystem;

// A few small values under keys, kept from one run to the next. Every change is written at once.
// Trouble with the file is logged and never raised: a damaged one reads as empty, and a change that
// could not be written goes out with the next.
class Preferences {
public:
    Preferences(FileSystem& files, std::string path);

    bool HasKey(const std::string& key) const { return values.contains(key); }
    void DeleteKey(const std::string& key);

    // A key holds one value. Asking for it as another type gives the fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetText(const std::string& key, std::string fallback = {}) const;

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetText(const std::string& key, std::string value) { Set(key, std::move(value)); }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, T fallback) const;
    void Set(const std::string& key, Value value);
    void Load();
    void Save();

    FileSystem& files;
    std::string path;
    std::map<std::string, Value> values;
    bool isSaved = true;
};

} // namespace Kovalt::inline Engine
