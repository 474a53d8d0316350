/*
 * Lets one parameterised test press a finger or a mouse button through the same calls. TestPointer
 * asks the platform which of them to use, so a test must set isMobile to agree with its
 * PointerKind.
 */
#pragma once

#include "engine/platform/headless_platform.h"

#include <gtest/gtest.h>

namespace Kovalt {

enum class PointerKind { Finger, Mouse };

// Presses whichever pointer its platform is played with, so that one test covers both.
class TestPointer {
public:
    explicit TestPointer(HeadlessPlatform& platform) : platform(&platform) {}

    void Down(Vector2 at) const { IsFinger() ? platform->TouchDown(at) : platform->MouseDown(at); }
    void Move(Vector2 to) const { IsFinger() ? platform->TouchMove(to) : platform->MouseMove(to); }
    void Up(Vector2 at) const { IsFinger() ? platform->TouchUp(at) : platform->MouseUp(at); }

private:
    bool IsFinger() const { return platform->Info().isMobile; }

    // Not owned, so the platform must outlive the pointer.
    HeadlessPlatform* platform;
};

inline std::string NameOfPointer(const testing::TestParamInfo<PointerKind>& info) {
    return info.param == PointerKind::Finger ? "Finger" : "Mouse";
}

} // namespace Kovalt
