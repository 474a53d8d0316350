/*
 * Checks hexadecimal colours and the angle about Z read back from quaternions.
 */
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

namespace Kovalt {
namespace {

TEST(Color, ReadsAndWritesHexadecimal) {
    EXPECT_EQ(Color::FromHex("#f80")->ToHex(), "FF8800FF");
    EXPECT_EQ(Color::FromHex("#12345678")->ToHex(), "12345678");
    // Channels are clamped to 0 and 1, and .5 * 255 = 127.5 rounds up to 80 hex.
    EXPECT_EQ(Color(2, -1, .5f).ToHex(), "FF0080FF");
    for (const auto* bad : {"", "f80", "#12345", "#ggg", "#-1-1-1"})
        EXPECT_FALSE(Color::FromHex(bad)) << bad;
}

TEST(Quaternion, TheAngleAboutZReadsBackWithinOneTurn) {
    // -1e-7 plus 360 rounds to 360 as a float, yet the last pair must read 0.
    for (const auto& [given, read] : {std::pair{0.f, 0.f}, {-90, 270}, {450, 90}, {-1e-7f, 0}})
        EXPECT_NEAR(AngleZ(RotationZ(given)), read, 1e-3) << given;
    EXPECT_NEAR(AngleZ(RotationFromEuler({30, 40, 50})), 50, 1e-3);
    EXPECT_NEAR((RotationZ(90) * Vector3(1, 0, 0)).y, 1, 1e-6);
}

} // namespace
} // namespace Kovalt
