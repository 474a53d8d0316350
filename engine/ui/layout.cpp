#include "engine/ui/layout.h"

#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"
#include "engine/math/scalar.h"
#include "engine/scene/enabled_components.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"

#include <algorithm>

namespace Kovalt::inline Engine::Layout {
namespace {

// Rules that contradict each other never settle. What is dirty after this many waits for later.
constexpr int maxRounds = 8;

struct Backlog {
    std::vector<Handle<SceneObject>> roots;
    bool isRebuilding = false;
};

// Rectangles further down that are resized by their anchors mark themselves for the next round.
void Arrange(SceneObject& object, LayoutAxis axis) {
    if (!object.IsActiveInHierarchy() || !object.Rectangle())
        return;
    ForEachEnabled<LayoutRule>(object, [&](LayoutRule& rule) { rule.ArrangeSelf(axis); });
    ForEachEnabled<LayoutRule>(object, [&](LayoutRule& rule) { rule.ArrangeChildren(axis); });
    if (FindEnabled<LinearLayout>(object))
        for (SceneObject* const child : object.Children())
            Arrange(*child, axis);
}

// Keeps sums finite, and takes anything that is not a positive number for 0.
float Sane(float size) {
    return Confine(size, 0, 1e7f);
}

} // namespace

std::optional<LayoutSize> Measure(const SceneObject& object, LayoutAxis axis) {
    std::optional<LayoutSize> size;
    ForEachEnabled<LayoutContent>(object, [&](const LayoutContent& content) {
        const LayoutSize own = content.Measure(axis);
        const LayoutSize others = size.value_or(LayoutSize());
        size = {std::max(others.minimum, own.minimum), std::max(others.preferred, own.preferred),
                std::max(others.flexible, own.flexible)};
    });
    ForEachEnabled<LayoutElement>(
        object, [&](const LayoutElement& element) { element.Override(size, axis); });
    if (!size)
        return {};
    const float minimum = Sane(size->minimum);
    return LayoutSize{minimum, std::max(minimum, Sane(size->preferred)), Sane(size->flexible)};
}

void MarkDirty(SceneObject& object) {
    // A layout that is switched on marks itself.
    if (!object.IsActiveInHierarchy())
        return;
    SceneObject* root = &object;
    while (root->Parent() && FindEnabled<LinearLayout>(*root->Parent()))
        root = root->Parent();
    auto& roots = Global<Backlog>().roots;
    if (root->GetComponent<LayoutRule>() &&
        std::ranges::find(roots, root, &Handle<SceneObject>::Get) == roots.end())
        roots.emplace_back(root);
}

void Rebuild() {
    auto& backlog = Global<Backlog>();
    if (std::exchange(backlog.isRebuilding, true))
        return;
    const ScopeExit done([&] { backlog.isRebuilding = false; });

    for (int round = 0; round < maxRounds && !backlog.roots.empty(); ++round)
        for (const Handle<SceneObject>& root : std::exchange(backlog.roots, {}))
            if (root)
                Console::Guard([&] {
                    Arrange(*root, WidthAxis);
                    Arrange(*root, HeightAxis);
                });
}

} // namespace Kovalt::inline Engine::Layout
