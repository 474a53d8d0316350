#pragma once

#include "engine/core/flags.h"
#include "engine/ui/pointer.h"
#include "framework/behaviours/behaviour.h"
#include "framework/labels/ui_refresh.h"
#include "framework/routines/coroutine_core.h"
#include "framework/scroll/scroll_item.h"

#include <cstdint>
#include <ranges>

namespace Kovalt::inline UI {

// A list along one axis of its rectangle that has bodies only for the items in view, and none while
// it is switched off. It is dragged, glides on, and springs back from its ends, in unscaled time.
class VirtualizedScroll : public Behaviour, public IUIRefresh, public DragHandler {
public:
    enum class Orientation { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Options { AllowUserToScroll = 1, BreakPositionOnEnable = 2 };

    static void Describe(FieldTable<VirtualizedScroll>& table);

    // An override calls this one.
    void Initialize() override;

    // Replaces the items, which are shared pointers. A null one is left out, and so is, with an
    // error in the log, one whose template is missing.
    void SetList(std::vector<std::shared_ptr<IVirtualizedScrollItem>> list);
    template <std::ranges::input_range List>
    void SetList(const List& list) {
        std::vector<std::shared_ptr<IVirtualizedScrollItem>> items;
        for (const auto& item : list)
            items.push_back(item);
        SetList(std::move(items));
    }

    bool IsVisible() const override { return Behaviour::IsVisible(); }
    // Has the items in view fill their bodies again.
    void Refresh() override;

    // Scrolls an item to the middle, as far as the ends allow. One that is not listed is ignored.
    void CenterTo(const IVirtualizedScrollItem& target, float duration);
    // The same for the first M that passes the filter.
    template <class M>
    void CenterTo(const std::function<bool(M&)>& filter, float duration) {
        for (std::size_t index = 0; index < infos.size(); ++index) {
            const std::shared_ptr<IVirtualizedScrollItem> source = infos[index].source;
            if (M* const item = dynamic_cast<M*>(source.get()); item && filter(*item))
                return CenterTo(*source, duration);
        }
    }

    // Unless it is clamping, this may leave the list beyond an end.
    void Move(float delta);

    // How far the start of the list lies beyond that of the view.
    float Position() const { return position; }
    // In units a second.
    float Velocity() const { return velocity; }
    // The items and the gaps between them.
    float TotalSize() const { return totalSize; }
    // It stops dead, at its ends and when it is let go.
    bool IsClamping() const { return !(friction > 0); }

    ITemplateProvider& TemplateProvider() const { return *templateProvider; }
    // Null stands for the packaged templates.
    void SetTemplateProvider(std::shared_ptr<ITemplateProvider> provider);

    // The share of its speed that a glide loses in a second.
    float friction = 1;
    Options options = Options::AllowUserToScroll;
    // These three take effect with the next list, enabling or change of size.
    Orientation orientation = Orientation::TopToBottom;
    float spacing = 10;
    // Left, bottom, right, top.
    Vector4 padding{0};

protected:
    // An override calls these.
    void OnEnable() override;
    void OnDisable() override;

private:
    // One item, with its place along the axis.
    struct ItemInfo {
        std::shared_ptr<IVirtualizedScrollItem> source;
        Handle<VirtualizedScrollItemBody> bodyTemplate;
        Lease<VirtualizedScrollItemBody> body = nullptr;
        float position = 0;
        float size = 0;
        bool visible = false;
    };

    void OnRectResized() final { Arrange(); }
    DragStart OnGrab(const PointerEvent&) final;
    void OnBeginDrag(const PointerEvent&) final;
    void OnDrag(const PointerEvent& event) final;
    void OnEndDrag(const PointerEvent& event) final;

    // The index of the axis in a vector.
    int Axis() const;
    // The items follow each other leftward or downward.
    bool IsReversed() const;
    float ViewSize() const;
    float StartPadding() const { return padding[Axis() + (IsReversed() ? 2 : 0)]; }
    float ClampPosition(float value) const;
    bool CanBeDragged() const;
    void FindCanvas();

    void Arrange();
    void JumpTo(float value);
    // These call out to the provider and the items. Once a hook has replaced the list, which has
    // then been shown already, each ends early, and Show and HideAll return false.
    void BuildWindow();
    bool Show(std::size_t index);
    bool HideAll();
    // Its callers leave the item alone afterwards.
    void Hide(ItemInfo& info);
    void Align(const ItemInfo& info) const;

    Routine Gliding();
    Routine Centering(float target, float duration, std::uint64_t ticket);
    void StopCentering();

    std::shared_ptr<ITemplateProvider> templateProvider =
        std::make_shared<AssetManagerTemplateProvider>();
    // The hooks of an item or a body may replace the list, so this is walked by index.
    std::vector<ItemInfo> infos;
    // Counts the lists given, so that whoever has called out can tell that the list has changed.
    std::uint64_t listings = 0;
    // While the old bodies go, no hook may show an item again: it would be lost with the list.
    bool replacing = false;
    float position = 0;
    float totalSize = 0;
    float velocity = 0;
    RunningRoutine inertia;
    RunningRoutine centering;
    // A centring ends when this changes. A stop asked for in a pass would let it take one more
    // step.
    std::uint64_t centerings = 0;

    Handle<RectTransform> canvasRect;
    // Canvas units to a screen pixel.
    Vector2 canvasScale{1};
    bool drag = false;
    float lastDelta = 0;
    double lastDragTime = 0;
};

void EnableFlags(VirtualizedScroll::Options);

} // namespace Kovalt::inline UI
