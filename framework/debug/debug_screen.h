#pragma once

#include "engine/scene/component.h"
#include "framework/debug/console_bridge.h"
#include "framework/debug/debug_panel.h"

#include <optional>

namespace Kovalt::inline DebugTools {

class DebugRow;

// The overlay that shows the debug panel's groups and, below them, the console. It is cloned from
// the template "DebugScreen" when it opens, and destroyed when it closes.
class DebugScreen final : public Component {
public:
    static void Describe(FieldTable<DebugScreen>& table);

    // In a development build, lets F1 open and close it from now on.
    static void WatchKey();

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void ArrangeRows();

    // Rows are cloned from the sample into the list.
    Handle<DebugRow> sampleRow;
    Handle<SceneObject> list;

    // In the registry's order, as the rows were last arranged.
    DebugPanel::Entries entries;
    std::vector<Handle<DebugRow>> rows;
    std::optional<ConsoleBridge> bridge;
};

} // namespace Kovalt::inline DebugTools
