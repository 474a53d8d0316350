#pragma once

#include "framework/animation/clip_component.h"
#include "framework/behaviours/base_behaviour.h"

namespace Kovalt {

// Gives the names that an object's users ask for their sounds from the sound catalogue.
class ContentSound final : public BaseBehaviour, public IClipComponent {
public:
    struct Sound {
        bool operator==(const Sound& other) const { return name == other.name; }

        std::string name;
        // The ID in the catalogue.
        std::string clip;
    };

    struct Parameter {
        std::string name;
        float value = 0;
    };

    static constexpr float limiterDelay = .03f;

    static void Describe(FieldTable<ContentSound>& table);

    // Grants each ID once in `limiterDelay` of engine time, whoever asks, so that a whole row of
    // chips is no louder than one.
    static bool GetAccessFor(const std::string& id);

    void Play(std::string_view soundName) override;
    // Plays nothing: no sound of the catalogue takes parameters.
    void PlayWithParameters(std::string_view /*soundName*/, const std::vector<Parameter>&) {}

    std::vector<Sound> clips;
};

} // namespace Kovalt
