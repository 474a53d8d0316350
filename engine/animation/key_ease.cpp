/*
 * Finds the function for an ease's name in a fixed table. The table joins the functions of
 * EasingFunctions with a few more shapes, of which one direction is written out and the others are
 * made from it by templates. As the base curve is a template argument, every result is a plain
 * function pointer without state.
 */
#include "engine/animation/key_ease.h"

#include "engine/assets/data_node.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>

namespace Kovalt::inline Engine {
namespace {

using namespace EasingFunctions;

float Hold(float t) {
    return t < 1 ? 0 : 1;
}

float InSine(float t) {
    return static_cast<float>(1 - std::cos(t * std::numbers::pi / 2));
}

float InBack(float t) {
    // The curve first backs away, to about -.1 near t = .42, and still ends at exactly 1.
    constexpr float pull = 1.7f;
    return t * t * (t + pull * (t - 1));
}

// A dropped ball, each of whose three bounces lasts half as long as the one before.
float OutBounce(float t) {
    // In units of the first fall, which makes every arc a piece of the same parabola.
    float sinceTop = t * 2.75f;
    float halfArc = 1;
    for (int bounce = 0; bounce < 3 && sinceTop > halfArc; ++bounce) {
        // From one top to the next is half the old arc plus half the new one, which is half as
        // long. The time is therefore negative while the ball rises. For t = .5, 1.375 becomes
        // -.125 with a half arc of .5, and the result is 1 - .25 + .0156, about .766.
        sinceTop -= 1.5f * halfArc;
        halfArc /= 2;
    }
    return 1 - halfArc * halfArc + sinceTop * sinceTop;
}

template <KeyEase ease>
float Mirrored(float t) {
    // Turns the curve by half a turn about its middle, which makes Out of In and In of Out.
    return 1 - ease(1 - t);
}

template <KeyEase in>
float InThenOut(float t) {
    // The second half runs the curve backwards, from in(1) to in(0). Both halves give .5 at t = .5
    // if in(1) is 1.
    return t < .5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

constexpr std::pair<std::string_view, KeyEase> eases[] = {
    {"Linear", Linear},
    {"Hold", Hold},
    {"InQuad", InQuad},
    {"OutQuad", OutQuad},
    {"InOutQuad", InOutQuad},
    {"InCubic", InCubic},
    {"OutCubic", OutCubic},
    {"InOutCubic", InOutCubic},
    {"InQuart", InQuart},
    {"OutQuart", OutQuart},
    {"InOutQuart", InOutQuart},
    {"InQuint", InQuint},
    {"OutQuint", OutQuint},
    {"InOutQuint", InOutQuint},
    {"InElastic", InElastic},
    {"OutElastic", OutElastic},
    {"InOutElastic", InOutElastic},
    {"InSine", InSine},
    {"OutSine", Mirrored<InSine>},
    {"InOutSine", InThenOut<InSine>},
    {"InBack", InBack},
    {"OutBack", Mirrored<InBack>},
    {"InOutBack", InThenOut<InBack>},
    {"InBounce", Mirrored<OutBounce>},
    {"OutBounce", OutBounce},
    {"InOutBounce", InThenOut<Mirrored<OutBounce>>},
};

} // namespace

KeyEase ReadKeyEase(const DataNode& name) {
    // The name must match exactly, capitals included.
    for (const auto& [known, ease] : eases)
        if (known == name.Text())
            return ease;
    name.Fail(fmt::format("There is no ease named '{}'", name.Text()));
}

} // namespace Kovalt::inline Engine
