#pragma once

#include <string_view>
#include <utility>
#include <vector>

// Curves that run from 0 at t = 0 to 1 at t = 1. Only InOutElastic clamps t.
namespace Kovalt::inline Engine::EasingFunctions {

// Stored files hold these numbers.
enum class Easing {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InQuint = 10,
    OutQuint = 11,
    InOutQuint = 12,
    InElastic = 13,
    OutElastic = 14,
    InOutElastic = 15,
};

std::vector<std::pair<std::string_view, Easing>> EnumNames(Easing);

// A number that names no curve is Linear.
float Evaluate(Easing easing, float t);

inline float Ease(float t, Easing easing) {
    return Evaluate(easing, t);
}

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);

} // namespace Kovalt::inline Engine::EasingFunctions
