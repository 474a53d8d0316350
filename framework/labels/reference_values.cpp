/*
 * Keeps providers by name and calls one anew for each reading. Declared providers and loaders
 * outlast the launch step, while the table that readings use is rebuilt by Initialize: first the
 * declared values, then whatever the loaders add.
 */
#include "framework/labels/reference_values.h"

#include "base/utilities/main_thread.h"
#include "engine/core/global.h"
#include "engine/core/ordered_map.h"
#include "engine/platform/platform.h"

#include <map>

namespace Kovalt::inline UI::ReferenceValues {
namespace {

using Detail::Provider;

struct ValueRegistry {
    std::map<std::string, Provider> declared;
    std::vector<void (*)()> loaders;

    OrderedMap<std::string, Provider> references;
    std::vector<std::string> keys;
    bool isInitialized = false;
};

ValueRegistry& Registry() {
    return Global<ValueRegistry>();
}

Data Read(const std::string& key) {
    const auto found = Registry().references.find(key);
    // A copy is called, since a provider may add values.
    return found == Registry().references.end() ? Data{key, 0, "0"} : Provider(found->second)();
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, provider] : Registry().references)
        names.push_back(name);
    return names;
}

} // namespace

void Detail::Declare(const std::string& name, Provider provider) {
    // An empty provider leaves an earlier one of the same name in place.
    if (provider)
        Registry().declared[name] = std::move(provider);
}

void Detail::Add(const std::string& name, Provider provider) {
    if (provider)
        Registry().references[name] = std::move(provider);
}

void DeclareLoader(void (*loader)()) {
    Registry().loaders.push_back(loader);
}

void Initialize() {
    // Outside play, as in a tool, no launch has named a main thread.
    if (Platform::Current().Info().isPlaying && !Utils::IsMainThread())
        return;
    ValueRegistry& registry = Registry();
    // The loaders must run after this assignment, which would otherwise drop what they add. They
    // may also replace a declared value.
    registry.references = {registry.declared.begin(), registry.declared.end()};
    for (const auto loader : registry.loaders)
        loader();
    registry.keys = Names();
    registry.isInitialized = true;
}

std::any Get(const std::string& key) {
    return Read(key).value;
}

std::string GetText(const std::string& key) {
    return Read(key).text;
}

std::optional<std::type_index> GetType(const std::string& key) {
    if (!Registry().references.contains(key))
        return std::nullopt;
    // The type is known only from a reading, so this runs the provider.
    return Read(key).ValueType();
}

std::vector<Data> Keys() {
    // Get, GetText and GetType do not do this: before the launch step, a value that was only
    // declared reads as missing to them.
    if (!Registry().isInitialized)
        Initialize();
    std::vector<Data> readings;
    // The names are copied first, because a provider that adds values would change the table under
    // the loop.
    for (const std::string& name : Names())
        readings.push_back(Read(name));
    return readings;
}

const std::vector<std::string>& LaunchKeys() {
    return Registry().keys;
}

} // namespace Kovalt::inline UI::ReferenceValues
