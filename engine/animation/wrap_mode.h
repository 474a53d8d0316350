#pragma once

namespace Kovalt::inline Engine {

// What a player is to do when its time leaves the clip. Stored files hold these numbers.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

} // namespace Kovalt::inline Engine
