#pragma once

#include "framework/storage/game_settings.h"

namespace Kovalt {

// Makes the device vibrate. Callers ask in both ways, and the platform heeds the one that it knows.
namespace Vibrator {

enum class iOSVibrateType { Pop = 0, Peek = 1, Nope = 2 };

// While this is off, nothing vibrates. VibratorSettings sets it.
bool IsActive();
void SetActive(bool active);
bool HasVibrator();

// Keeps any device but an iOS one vibrating for at least that long from now on.
void AndroidVibrate(float seconds);
void iOSVibrate(iOSVibrateType type);
// For a tenth of a second.
void Vibrate();

// The launch step.
void Start();

} // namespace Vibrator

// Whether the player wants vibration.
class VibratorSettings final : public SettingsModule {
public:
    bool VibeEnabled() const { return vibeEnabled; }
    // The device confirms a switching on.
    void SetVibeEnable(bool value);

    void Initialize() override { SetVibeEnable(vibeEnabled); }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    bool vibeEnabled = true;
};

} // namespace Kovalt
