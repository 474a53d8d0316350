#pragma once

#include "base/utilities/ranges.h"
#include "framework/behaviours/base_behaviour.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_physical_item.h"

#include <memory>
#include <vector>

namespace KMatchThree::Meta {

using namespace Kovalt;

class LevelButton;

// The path of a location: one point per level button, in level order, in the body's own
// coordinates.
class LevelMapPointsProvider final : public BaseBehaviour {
public:
    static void Describe(FieldTable<LevelMapPointsProvider>& table);

    // In world coordinates; (0, 0) for an index outside the path.
    Vector2 GetPoint(int index) const;
    std::vector<Vector2> GetPoints() const;
    Vector2 TransformPoint(Vector2 point) const;
    Vector2 InverseTransformPoint(Vector2 point) const;

    std::vector<Vector2> points;
};

// A decoration inside a location body or a level's background, which learns the context of the
// entity that shows the body.
class ILevelMapLocationComponent {
public:
    virtual ~ILevelMapLocationComponent() = default;

    virtual void Initialize(const std::shared_ptr<LiveContext>& context) = 0;
};

// The body of one strip of landscape on the map, ten units wide. Its lower and upper edges stack it
// on the others, and its visibility offsets bring it into the space a little before it is seen.
class LevelMapLocationBody final : public SpaceObject, public IReserved {
public:
    static constexpr float Width = 10;

    static void Describe(FieldTable<LevelMapLocationBody>& table);

    void Rollout() override {}

    FloatRange Edges() const { return {bottom, top}; }
    // The edges widened by the offsets; a negative offset narrows nothing.
    FloatRange VisibleEdges() const;
    float Length() const { return Edges().Interval(); }
    // Hands every decoration of the body, active or not, the context.
    void InitializeComponents(const std::shared_ptr<LiveContext>& context) const;

    Handle<LevelMapPointsProvider> pointsProvider;
    float top = 5;
    float bottom = 0;
    float visibilityOffsetTop = 0;
    float visibilityOffsetBottom = 0;
};

// A location of the map while it is near the view. It holds the buttons placed on it, and kills
// them when it leaves the space.
class LevelMapLocation final : public SpacePhysicalItem {
public:
    // Null when the body is of another kind.
    Handle<LevelMapLocationBody> LocationBody() const;
    Handle<LevelMapPointsProvider> PointsProvider() const;

    float Y() const { return Position().y; }
    float BottomEdge() const;
    float TopEdge() const;
    float BottomPosition() const { return Y() + BottomEdge(); }
    float TopPosition() const { return Y() + TopEdge(); }
    float BottomVisible() const;
    float TopVisible() const;

    void OnRemoveFromSpace(Space& space) override;

    std::vector<std::shared_ptr<LevelButton>> buttons;

protected:
    void OnSetBody() override;
};

} // namespace KMatchThree::Meta
