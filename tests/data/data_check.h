#pragma once

#include "engine/scene/scene_object.h"

#include <fmt/core.h>

#include <set>

namespace KMatchThree {

using namespace Kovalt;

// What a check has found, as lines that each begin with a place in the data.
class Faults {
public:
    template <class... Args>
    void Add(std::string_view place, fmt::format_string<Args...> what, Args&&... args) {
        lines.insert(fmt::format("{}: {}", place, fmt::format(what, std::forward<Args>(args)...)));
    }

    std::set<std::string> lines;
};

// A fault that a check must find, laid over the shipped package.
struct Breakage {
    // A file to add or replace, and its plain text.
    std::string file;
    std::string text;
    // A part of the line that tells of it.
    std::string fault;
};

// One rule that the package must keep. It runs on the launched game, and whatever is reported or
// logged as an error or a warning by then counts as a fault too.
struct DataCheck {
    std::string name;
    void (*run)(Faults&);
    // The proof that it can fail: one for each kind of fault that it looks for.
    std::vector<Breakage> breakages;
};

std::vector<DataCheck> FileChecks();
std::vector<DataCheck> ClipChecks();
std::vector<DataCheck> SoundChecks();
std::vector<DataCheck> InterfaceChecks();
std::vector<DataCheck> MapChecks();
std::vector<DataCheck> TextChecks();
std::vector<DataCheck> StoreChecks();

// A breakage by a template "Broken" with this YAML, and by a storage with these items.
Breakage BrokenBody(std::string_view definition, std::string fault);
Breakage BrokenStorage(std::string_view name, std::string_view items, std::string fault);

// The manifest's files below a folder.
std::vector<std::string> PackagedFiles(std::string_view folder);
// The root of every template, and the holder of every scene's objects.
std::vector<SceneObject*> AuthoredRoots();
// The path from its template or scene.
std::string PlaceOf(const SceneObject& object);

// Every T on an authored object, active or not.
template <class T>
std::vector<Handle<T>> Authored() {
    std::vector<Handle<T>> found;
    for (const SceneObject* const root : AuthoredRoots())
        for (Handle<T>& component : root->GetComponentsInChildren<T>(Inactive::Include))
            found.push_back(std::move(component));
    return found;
}

} // namespace KMatchThree
