/*
 * Places a location's path and edges in the world and ties its decorations and buttons to its stay
 * in the space. Authored points and edges stay in the body's own coordinates; points are converted
 * through the body's scene object, edges by adding the location's y. When a body is set, the
 * location hands its own context to the decorations inside. When the location leaves the space, it
 * kills the buttons it holds.
 */
#include "game/meta/level_map_location.h"

#include "base/utilities/k_math.h"
#include "engine/scene/field_table.h"
#include "game/meta/level_button.h"

namespace KMatchThree::Meta {

void LevelMapPointsProvider::Describe(FieldTable<LevelMapPointsProvider>& table) {
    table.Field("points", &LevelMapPointsProvider::points);
}

Vector2 LevelMapPointsProvider::GetPoint(int index) const {
    // With three points, 0 to 2 are valid; -1 and 3 give (0, 0), which a real point may also have,
    // so the result alone does not tell a missing point.
    if (index < 0 || index >= static_cast<int>(points.size()))
        return {};
    return TransformPoint(points[static_cast<std::size_t>(index)]);
}

std::vector<Vector2> LevelMapPointsProvider::GetPoints() const {
    std::vector<Vector2> world;
    world.reserve(points.size());
    for (const Vector2& point : points)
        world.push_back(TransformPoint(point));
    return world;
}

Vector2 LevelMapPointsProvider::TransformPoint(Vector2 point) const {
    return Vector2(Object().TransformPoint({point, 0}));
}

Vector2 LevelMapPointsProvider::InverseTransformPoint(Vector2 point) const {
    return Vector2(Object().InverseTransformPoint({point, 0}));
}

void LevelMapLocationBody::Describe(FieldTable<LevelMapLocationBody>& table) {
    table.Field("pointsProvider", &LevelMapLocationBody::pointsProvider);
    table.Field("top", &LevelMapLocationBody::top);
    table.Field("bottom", &LevelMapLocationBody::bottom);
    table.Field("visibilityOffsetTop", &LevelMapLocationBody::visibilityOffsetTop);
    table.Field("visibilityOffsetBottom", &LevelMapLocationBody::visibilityOffsetBottom);
}

FloatRange LevelMapLocationBody::VisibleEdges() const {
    const FloatRange edges = Edges();
    // Clamping each offset at 0 keeps the visible range at least as wide as the edges. Edges 0 to
    // 5 with a bottom offset of 2 and a top offset of -1 give -2 to 5.
    return {edges.min - KMath::ClampMin(visibilityOffsetBottom, 0.f),
            edges.max + KMath::ClampMin(visibilityOffsetTop, 0.f)};
}

void LevelMapLocationBody::InitializeComponents(const std::shared_ptr<LiveContext>& context) const {
    if (!context)
        return;
    // Inactive decorations are included so that one switched on later already has its context.
    for (const Handle<ILevelMapLocationComponent>& component :
         Object().GetComponentsInChildren<ILevelMapLocationComponent>(Inactive::Include))
        component->Initialize(context);
}

Handle<LevelMapLocationBody> LevelMapLocation::LocationBody() const {
    return BodyAs<LevelMapLocationBody>().ToHandle();
}

Handle<LevelMapPointsProvider> LevelMapLocation::PointsProvider() const {
    const auto body = LocationBody();
    return body ? body->pointsProvider : nullptr;
}

float LevelMapLocation::BottomEdge() const {
    const auto body = LocationBody();
    return body ? body->Edges().min : 0;
}

float LevelMapLocation::TopEdge() const {
    const auto body = LocationBody();
    return body ? body->Edges().max : 0;
}

float LevelMapLocation::BottomVisible() const {
    const auto body = LocationBody();
    // Without a fitting body the range shrinks to the location's own y.
    return Y() + (body ? body->VisibleEdges().min : 0);
}

float LevelMapLocation::TopVisible() const {
    const auto body = LocationBody();
    return Y() + (body ? body->VisibleEdges().max : 0);
}

void LevelMapLocation::OnSetBody() {
    SpacePhysicalItem::OnSetBody();
    if (const auto body = LocationBody())
        body->InitializeComponents(Context());
}

void LevelMapLocation::OnRemoveFromSpace(Space& space) {
    // The list is moved into a temporary that lives until the loop ends, so `buttons` is already
    // empty at the first Kill.
    SpacePhysicalItem::OnRemoveFromSpace(space);
    // A button may take its location's list along as it dies.
    for (const auto& button : std::exchange(buttons, {}))
        button->Kill();
}

} // namespace KMatchThree::Meta
