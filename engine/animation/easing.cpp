/*
 * Stateless curves that turn the share of time that has passed into the share of the way that is
 * covered. Evaluate chooses one by its number, and each can also be called directly. The In powers
 * are the base of the Out and InOut curves, which shift them, scale them and, for even powers,
 * flip their sign so that they end at 1.
 */
#include "engine/animation/easing.h"

#include "engine/math/scalar.h"

#include <cmath>

namespace Kovalt::inline Engine::EasingFunctions {
namespace {

// These go through a double, so that every build gives the same float.
float Sine(float radians) {
    return static_cast<float>(std::sin(double{radians}));
}

float PowerOfTwo(float exponent) {
    return static_cast<float>(std::exp2(double{exponent}));
}

} // namespace

// The argument only selects this overload by its type; its value is not used.
std::vector<std::pair<std::string_view, Easing>> EnumNames(Easing) {
    return {{"Linear", Easing::Linear},         {"InQuad", Easing::InQuad},
            {"OutQuad", Easing::OutQuad},       {"InOutQuad", Easing::InOutQuad},
            {"InCubic", Easing::InCubic},       {"OutCubic", Easing::OutCubic},
            {"InOutCubic", Easing::InOutCubic}, {"InQuart", Easing::InQuart},
            {"OutQuart", Easing::OutQuart},     {"InOutQuart", Easing::InOutQuart},
            {"InQuint", Easing::InQuint},       {"OutQuint", Easing::OutQuint},
            {"InOutQuint", Easing::InOutQuint}, {"InElastic", Easing::InElastic},
            {"OutElastic", Easing::OutElastic}, {"InOutElastic", Easing::InOutElastic}};
}

float Evaluate(Easing easing, float t) {
    // There is no default case, so a compiler can warn of a curve that is added to the enum and
    // forgotten here.
    switch (easing) {
    case Easing::Linear: return Linear(t);
    case Easing::InQuad: return InQuad(t);
    case Easing::OutQuad: return OutQuad(t);
    case Easing::InOutQuad: return InOutQuad(t);
    case Easing::InCubic: return InCubic(t);
    case Easing::OutCubic: return OutCubic(t);
    case Easing::InOutCubic: return InOutCubic(t);
    case Easing::InQuart: return InQuart(t);
    case Easing::OutQuart: return OutQuart(t);
    case Easing::InOutQuart: return InOutQuart(t);
    case Easing::InQuint: return InQuint(t);
    case Easing::OutQuint: return OutQuint(t);
    case Easing::InOutQuint: return InOutQuint(t);
    case Easing::InElastic: return InElastic(t);
    case Easing::OutElastic: return OutElastic(t);
    case Easing::InOutElastic: return InOutElastic(t);
    }
    return t;
}

float Linear(float t) {
    return t;
}

float InQuad(float t) {
    return t * t;
}

float OutQuad(float t) {
    // This is 1 - (1 - t)² multiplied out: t = .5 gives .75.
    return t * (2 - t);
}

float InOutQuad(float t) {
    // The halves meet at t = .5, where 2 * .25 and (4 - 1) * .5 - 1 are both .5.
    return t < .5f ? 2 * InQuad(t) : (4 - 2 * t) * t - 1;
}

float InCubic(float t) {
    return t * t * t;
}

float OutCubic(float t) {
    // An odd power keeps the sign of t - 1, so the cube is added: t = .5 gives 1 - .125 = .875.
    return InCubic(t - 1) + 1;
}

float InOutCubic(float t) {
    // The factor 4 makes both halves reach .5 in the middle, as 4 * .125 = .5.
    return t < .5f ? 4 * InCubic(t) : 4 * InCubic(t - 1) + 1;
}

float InQuart(float t) {
    return t * t * t * t;
}

float OutQuart(float t) {
    // An even power loses the sign of t - 1, so it is subtracted here: t = .5 gives 1 - .0625 =
    // .9375.
    return 1 - InQuart(t - 1);
}

float InOutQuart(float t) {
    // 8 * .0625 = .5, so the halves meet.
    return t < .5f ? 8 * InQuart(t) : 1 - 8 * InQuart(t - 1);
}

float InQuint(float t) {
    return t * t * t * t * t;
}

float OutQuint(float t) {
    return 1 + InQuint(t - 1);
}

float InOutQuint(float t) {
    // 16 * .03125 = .5, so the halves meet.
    return t < .5f ? 16 * InQuint(t) : 1 + 16 * InQuint(t - 1);
}

float InElastic(float t) {
    // The ends are returned as they are, since the formula would start at 2 to the power of -10,
    // about .001, instead of 0.
    if (t == 0 || t == 1)
        return t;
    return PowerOfTwo(10 * (t - 1)) * Sine(2 * radiansPerTurn * (t + .125f));
}

float OutElastic(float t) {
    if (t == 0 || t == 1)
        return t;
    // The swing shrinks as t grows. At t = .25 the sine is at its peak and the result is about
    // 1.18; at t = 1 the formula alone would stop near .999.
    return 1 + PowerOfTwo(-10 * t) * Sine(2 * radiansPerTurn * (t - .125f));
}

float InOutElastic(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;

    constexpr float period = .9f;
    // u runs from -1 to 1, and the swing is widest at 0. There the shift by a quarter period makes
    // the sine 1 on one side and -1 on the other, so both halves give .5.
    const float u = 2 * t - 1;
    if (u < 0)
        return .5f * PowerOfTwo(10 * u) * Sine(radiansPerTurn * (u + period / 4) / period);
    return 1 + .5f * PowerOfTwo(-10 * u) * Sine(radiansPerTurn * (u - period / 4) / period);
}

} // namespace Kovalt::inline Engine::EasingFunctions
