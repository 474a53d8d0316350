/*
 * Shows a list through bodies for just the items that overlap the view. Arrange lays the items out
 * by their templates' sizes, and JumpTo and Move set the position; all of them lead to
 * BuildWindow, which shows, hides and aligns the bodies. A drag calls Move directly, Gliding calls
 * it in each step after the release, and Centering goes through JumpTo. Emitting, setting up or
 * removing a body may lead back into SetList, so the walks compare the listings counter after such
 * calls and stop once it has changed.
 */
#include "framework/scroll/virtualized_scroll.h"

#include "base/utilities/extensions_other.h"
#include "base/utilities/k_math.h"
#include "base/utilities/ranges.h"
#include "engine/animation/easing.h"
#include "engine/app/frame_time.h"
#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "framework/routines/global_coroutine.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Kovalt::inline UI {
namespace {

// The acceleration back towards an end, for each unit that the list lies beyond it.
constexpr float springRate = 10;
constexpr float restSpeed = 1;
// A pointer that has stood still for so many seconds does not fling the list as it lets go.
constexpr double flingWindow = .1;

} // namespace

static EnumNameList<VirtualizedScroll::Orientation> EnumNames(VirtualizedScroll::Orientation) {
    using enum VirtualizedScroll::Orientation;
    // The names tell which way the items follow each other, so a list that starts at the top is
    // "down".
    return {
        {"right", LeftToRight}, {"left", RightToLeft}, {"up", BottomToTop}, {"down", TopToBottom}};
}

static EnumNameList<VirtualizedScroll::Options> EnumNames(VirtualizedScroll::Options) {
    using enum VirtualizedScroll::Options;
    return {{"draggable", AllowUserToScroll}, {"rewinds", BreakPositionOnEnable}};
}

void VirtualizedScroll::Describe(FieldTable<VirtualizedScroll>& table) {
    table.Field("friction", &VirtualizedScroll::friction);
    table.Field("options", &VirtualizedScroll::options);
    table.Field("direction", &VirtualizedScroll::orientation);
    table.Field("spacing", &VirtualizedScroll::spacing);
    table.Field("padding", &VirtualizedScroll::padding);
}

void VirtualizedScroll::Initialize() {
    FindCanvas();
}

// A hook of an old body may give a list of its own. That one, which came later, stands.
void VirtualizedScroll::SetList(std::vector<std::shared_ptr<IVirtualizedScrollItem>> list) {
    // Counted before the old bodies go, so that walks further up the call stack notice the change.
    // If this call makes it 5 and a hook's own SetList makes it 6, HideAll returns false and the
    // list given here is dropped.
    ++listings;
    replacing = true;
    const bool stands = HideAll();
    replacing = false;
    if (!stands)
        return;
    infos.clear();
    for (std::shared_ptr<IVirtualizedScrollItem>& item : list) {
        if (!item)
            continue;
        const std::string name = item->GetBodyTemplateName();
        if (const auto bodyTemplate = templateProvider->GetTemplate(name))
            infos.push_back({.source = std::move(item), .bodyTemplate = bodyTemplate});
        else
            Console::Error(fmt::format("There is no template '{}' for an item of a list", name));
    }
    Arrange();
}

void VirtualizedScroll::Refresh() {
    // A false result means that a hook has given a new list, whose bodies are already filled, so
    // there is nothing left to refresh.
    for (std::size_t index = 0; index < infos.size(); ++index)
        if (infos[index].visible && !Show(index))
            return;
}

void VirtualizedScroll::CenterTo(const IVirtualizedScrollItem& target, float duration) {
    const auto info = std::ranges::find_if(
        infos, [&](const ItemInfo& each) { return each.source.get() == &target; });
    if (info == infos.end())
        return;

    // Without padding, in a view of 300, an item of 100 at 220 gives 220 + 50 - 150 = 120. The
    // first item would give -100 and is held at 0.
    const float centered = ClampPosition(info->position + info->size / 2 - ViewSize() / 2);
    StopCentering();
    // A glide that is still running would otherwise carry the list away from the target.
    velocity = 0;
    // The number is read after StopCentering has raised it, so this routine holds the current one
    // and earlier routines hold stale ones.
    if (duration > 0)
        centering = GlobalCoroutine::Run(Centering(centered, duration, centerings));
    else
        JumpTo(centered);
}

void VirtualizedScroll::Move(float delta) {
    // A position that became infinite or NaN would stay so through every later addition.
    if (!std::isfinite(position + delta))
        return;
    position += delta;
    // A list with friction may lie beyond an end and gains speed back instead. At -20 in a frame
    // of .02 seconds, that is 20 * 10 * .02 = 4 units a second.
    if (IsClamping())
        position = ClampPosition(position);
    else
        velocity += (ClampPosition(position) - position) * springRate * FrameTime::UnscaledDelta();
    if (delta != 0)
        BuildWindow();
}

void VirtualizedScroll::SetTemplateProvider(std::shared_ptr<ITemplateProvider> provider) {
    // The bodies must go back to the provider that emitted them, so this comes before the
    // exchange.
    HideAll();
    templateProvider =
        provider ? std::move(provider) : std::make_shared<AssetManagerTemplateProvider>();
    // The overload for ranges copies the sources into a new vector before infos is cleared. Items
    // that were left out earlier for want of a template are no longer in infos and do not come
    // back.
    SetList(infos | std::views::transform(&ItemInfo::source));
}

void VirtualizedScroll::OnEnable() {
    if (OverlapFlag(options, Options::BreakPositionOnEnable))
        position = velocity = 0;
    Arrange();
}

void VirtualizedScroll::OnDisable() {
    // Drag events that still arrive after this are ignored. A running glide is not stopped here
    // but ends by its own test in its next step.
    drag = false;
    StopCentering();
    HideAll();
}

DragStart VirtualizedScroll::OnGrab(const PointerEvent&) {
    return CanBeDragged() ? DragStart::PastThreshold : DragStart::Never;
}

void VirtualizedScroll::OnBeginDrag(const PointerEvent&) {
    if (!CanBeDragged())
        return;
    // A list on an emitted body is initialized before it is put on its canvas.
    FindCanvas();
    if (canvasRect) {
        const ScreenInfo screen = Platform::Current().Screen();
        // A canvas 960 wide on a screen of 1920 pixels gives .5, so a drag of 10 pixels moves the
        // list by 5 units.
        canvasScale = canvasRect->Size() / Vector2(screen.width, screen.height);
    }
    drag = true;
}

void VirtualizedScroll::OnDrag(const PointerEvent& event) {
    if (!drag)
        return;
    // The list moves against its position: with items from left to right, dragging 10 to the left
    // has to raise the position, so the sign is turned.
    lastDelta = (IsReversed() ? 1.f : -1.f) * event.delta[Axis()] * canvasScale[Axis()];
    lastDragTime = FrameTime::UnscaledNow();
    Move(lastDelta);
}

void VirtualizedScroll::OnEndDrag(const PointerEvent& event) {
    if (!std::exchange(drag, false) || IsClamping())
        return;
    const float seconds = FrameTime::UnscaledDelta();
    // The current frame is taken off, so a pointer that moved in the frame before counts as
    // moving. With frames of .02 seconds, a last move at 5.00 and a release at 5.20 give .18,
    // which is too long for a fling.
    const double stoodStill = FrameTime::UnscaledNow() - seconds - lastDragTime;
    const bool flings = !event.canceled && seconds > 0 && stoodStill < flingWindow;
    velocity = flings ? lastDelta / seconds : 0;
    // A glide starts even at zero speed, because a list let go beyond an end has to spring back.
    // One that is still running takes up the new velocity; a second would move the list twice a
    // frame.
    if (!inertia.IsRunning())
        inertia = GlobalCoroutine::Run(Gliding());
}

int VirtualizedScroll::Axis() const {
    using enum Orientation;
    return orientation == LeftToRight || orientation == RightToLeft ? 0 : 1;
}

bool VirtualizedScroll::IsReversed() const {
    return orientation == Orientation::RightToLeft || orientation == Orientation::TopToBottom;
}

float VirtualizedScroll::ViewSize() const {
    const Handle<RectTransform> view = Rectangle();
    return view ? view->Size()[Axis()] : 0;
}

// The limit of a list that is shorter than its view is negative.
float VirtualizedScroll::ClampPosition(float value) const {
    return KMath::Clamp(value, 0, totalSize - ViewSize() + padding[Axis()] + padding[Axis() + 2]);
}

bool VirtualizedScroll::CanBeDragged() const {
    return OverlapFlag(options, Options::AllowUserToScroll) && ViewSize() < totalSize;
}

// Only the outermost canvas spans the screen.
void VirtualizedScroll::FindCanvas() {
    canvasRect = nullptr;
    // The walk goes on after a hit, so a canvas further up replaces one found before.
    for (const SceneObject* object = &Object(); object; object = object->Parent())
        if (object->GetComponent<Canvas>())
            canvasRect = object->Rectangle();
}

void VirtualizedScroll::Arrange() {
    float total = 0;
    for (ItemInfo& info : infos) {
        info.position = total;
        info.size = info.bodyTemplate ? info.bodyTemplate->size[Axis()] : 0;
        total += info.size + spacing;
    }
    // The loop adds a gap after the last item too. Three items of 100 with a spacing of 10 lie at
    // 0, 110 and 220 and add up to 330, of which 320 remain.
    totalSize = infos.empty() ? 0 : total - spacing;
    JumpTo(position);
}

void VirtualizedScroll::JumpTo(float value) {
    position = ClampPosition(value);
    BuildWindow();
}

void VirtualizedScroll::BuildWindow() {
    const std::uint64_t listing = listings;
    const float viewSize = ViewSize();
    // Both ends belong to the view, so an item that only touches it is shown. A hook may have
    // moved the list since the walk began.
    const auto isInView = [&](const ItemInfo& info) {
        const float start = StartPadding() + info.position;
        // While the list is switched off no item counts as in view, so a walk then hides what is
        // still shown.
        return FloatRange(position, position + viewSize).Overlaps({start, start + info.size}) &&
               IsActiveAndEnabled();
    };
    // In list order. An item whose body someone else has killed is shown anew.
    for (std::size_t index = 0; index < infos.size(); ++index) {
        if (!isInView(infos[index])) {
            if (infos[index].visible) {
                Hide(infos[index]);
                if (listing != listings)
                    return;
            }
        } else if (infos[index].visible && infos[index].body) {
            // An item that stays in view is only moved. Its SetupBody is not called again until
            // Refresh or until it has been hidden and shown.
            Align(infos[index]);
        } else if (!Show(index)) {
            return;
        }
    }
}

// Every hook may replace the list, or show or hide this very item, so the item is looked up anew
// after each.
bool VirtualizedScroll::Show(std::size_t index) {
    const std::uint64_t listing = listings;
    const auto stands = [&] { return listing == listings && !replacing; };
    if (!stands())
        return false;
    // Set before Emit, so that a hook that hides the item meanwhile leaves a trace for the test
    // below.
    infos[index].visible = true;
    if (!infos[index].body && infos[index].bodyTemplate) {
        const Lease<VirtualizedScrollItemBody> body =
            templateProvider->Emit(*infos[index].bodyTemplate);
        // The new body is surplus if the list was replaced, the item was hidden, or a nested call
        // has already given it a body. It goes back to the provider, and the walk continues if the
        // list still stands.
        if (!stands() || !infos[index].visible || infos[index].body) {
            if (body)
                templateProvider->Remove(*body);
            return stands();
        }
        // Stored before SetParent, so that a hook that hides the item during that call finds the
        // body and returns it.
        infos[index].body = body;
        if (body)
            body->Object().SetParent(&Object());
        if (!stands())
            return false;
    }
    // One faulty item must not leave the others without bodies.
    if (const Handle<VirtualizedScrollItemBody> body = infos[index].body.ToHandle()) {
        // The closure holds its own pointer to the source, which keeps the item alive if its
        // SetupBody replaces the list.
        Console::Guard([source = infos[index].source, &body] { source->SetupBody(*body); });
        if (!stands())
            return false;
    }
    Align(infos[index]);
    return true;
}

void VirtualizedScroll::Hide(ItemInfo& info) {
    info.visible = false;
    // The body is taken out of the item first, so a hook that runs during Remove finds the item
    // already without one.
    if (VirtualizedScrollItemBody* const body = std::exchange(info.body, nullptr).Get())
        templateProvider->Remove(*body);
}

bool VirtualizedScroll::HideAll() {
    const std::uint64_t listing = listings;
    for (std::size_t index = 0; index < infos.size(); ++index) {
        Hide(infos[index]);
        if (listing != listings)
            return false;
    }
    return true;
}

void VirtualizedScroll::Align(const ItemInfo& info) const {
    const Handle<RectTransform> rect = info.body ? info.body->Rectangle() : nullptr;
    if (!rect)
        return;
    const int axis = Axis();
    Vector2 anchorMin(0);
    Vector2 anchorMax(1);
    // Along the axis both anchors sit on the edge where the list starts; across it they stay at 0
    // and 1 and stretch the body.
    anchorMin[axis] = anchorMax[axis] = IsReversed() ? 1 : 0;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);

    const float start = StartPadding() + info.position - position;
    Vector2 offsetMin(padding[0], padding[1]);
    Vector2 sizeDelta = -offsetMin - Vector2(padding[2], padding[3]);
    // Offsets from the far edge are negative. Without padding, at position 120, an item of 100 at
    // 220 in a list from top to bottom has a start of 100 and its lower side at -200. With the
    // pivot at .5 it is placed at -150.
    offsetMin[axis] = IsReversed() ? -start - info.size : start;
    sizeDelta[axis] = info.size;
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(offsetMin + sizeDelta * rect->Pivot());
}

Routine VirtualizedScroll::Gliding() {
    while (IsActiveAndEnabled() && !drag) {
        const float seconds = FrameTime::UnscaledDelta();
        Move(velocity * seconds);
        // Friction and the end of the glide apply only between the ends. Beyond them Move's spring
        // works alone until the list is back.
        if (position == ClampPosition(position)) {
            // With a friction of 1, a frame of .02 seconds keeps 98% of the speed. The clamp keeps
            // a long frame or a high friction from turning the speed round.
            velocity *= KMath::Clamp01(1 - friction * seconds);
            // Written as a negation so that a speed of NaN ends the glide as well.
            if (!(std::abs(velocity) >= restSpeed)) {
                velocity = 0;
                co_return;
            }
        }
        co_yield NextStep;
    }
}

Routine VirtualizedScroll::Centering(float target, float duration, std::uint64_t ticket) {
    const float start = position;
    for (float t = 0; !IsDestroyed() && ticket == centerings;) {
        // With a duration of .5, a frame of .02 seconds adds .04, so the way takes about 25 steps.
        // The last one jumps to the target itself, so no rounding remains.
        t += FrameTime::UnscaledDelta() / duration;
        if (t >= 1) {
            JumpTo(target);
            co_return;
        }
        JumpTo(KMath::Lerp(start, target, EasingFunctions::InOutCubic(t)));
        co_yield NextStep;
    }
}

void VirtualizedScroll::StopCentering() {
    ++centerings;
    GlobalCoroutine::Stop(centering);
}

} // namespace Kovalt::inline UI
