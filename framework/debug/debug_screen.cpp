/*
 * Toggles a debug overlay with F1 and keeps a row in it for each entry of the debug panel's
 * registry. The key is polled from a global switch, which outlasts the overlay that it creates and
 * destroys. While the overlay is enabled, each Update compares the registry with the list it last
 * saw, rearranges the rows only if the two differ, and then refreshes them.
 */
#include "framework/debug/debug_screen.h"

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/field_table.h"
#include "framework/bodies/asset_manager.h"
#include "framework/debug/debug_row.h"

#include <algorithm>

namespace Kovalt::inline DebugTools {
namespace {

struct ScreenSwitch {
    void Poll() {
        if (!Input::Instance().StateOf(Key::F1).down)
            return;
        // `open` is not cleared here: the toggle relies on the handle testing false once its
        // object is gone.
        if (open)
            open->Destroy();
        else
            open = AssetManager::Create("DebugScreen");
    }

    Handle<SceneObject> open;
    Subscription polling;
};

// Groups stand as they first appeared. The console's come last, the gravest first, so that a new
// line never moves a button from under the pointer.
DebugPanel::Entries ByGroup(DebugPanel::Entries entries) {
    std::vector<std::string_view> order(ConsoleBridge::groups.rbegin(),
                                        ConsoleBridge::groups.rend());
    // A new group goes in just before the console's block. With console groups {a, b} the order
    // starts as {b, a}, and entries of X and then Y make it {X, Y, b, a}.
    for (const auto& entry : entries)
        if (std::ranges::count(order, entry->group) == 0)
            order.insert(order.end() - ConsoleBridge::groups.size(), entry->group);
    std::ranges::stable_sort(
        entries, {}, [&](const auto& entry) { return std::ranges::find(order, entry->group); });
    return entries;
}

} // namespace

void DebugScreen::Describe(FieldTable<DebugScreen>& table) {
    table.Field("sampleRow", &DebugScreen::sampleRow);
    table.Field("list", &DebugScreen::list);
}

void DebugScreen::WatchKey() {
    if (Platform::Current().Info().isDevelopmentBuild)
        Global<ScreenSwitch>().polling =
            Application::Instance().onUpdate.Subscribe([] { Global<ScreenSwitch>().Poll(); });
}

void DebugScreen::OnEnable() {
    DebugPanel::AddListener(this);
    bridge.emplace();
    Update();
}

void DebugScreen::Update() {
    // The registry tells nobody of a removal.
    if (DebugPanel::Entries present = DebugPanel::GetEntries(); present != entries) {
        // Stored in the registry's order, not the sorted one, or the comparison could differ in
        // every frame.
        entries = std::move(present);
        ArrangeRows();
    }
    for (const Handle<DebugRow>& row : rows)
        Console::Guard([&] { row->Refresh(); });
}

void DebugScreen::OnDisable() {
    bridge.reset();
    DebugPanel::RemoveListener(this);
}

// An entry keeps its row, and with it any drag or edit that is under way.
void DebugScreen::ArrangeRows() {
    std::vector<Handle<DebugRow>> spare = std::exchange(rows, {});
    for (const auto& entry : ByGroup(entries)) {
        const auto kept = std::ranges::find(spare, entry, &DebugRow::ShownEntry);
        const Handle<DebugRow> row =
            kept != spare.end() ? *kept
                                : sampleRow->Object().Clone(&*list).GetComponent<DebugRow>();
        // A fresh clone is not in `spare`, so this takes out only a reused row. What is left at
        // the end shows entries that have gone.
        std::erase(spare, row);

        row->Show(entry, rows.empty() || rows.back()->ShownEntry()->group != entry->group);
        row->Object().SetSiblingIndex(rows.size());
        row->Object().SetActive(true);
        rows.push_back(row);
    }
    for (const Handle<DebugRow>& row : spare)
        row->Object().Destroy();
}

} // namespace Kovalt::inline DebugTools
