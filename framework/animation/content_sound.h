#pragma once

#include "framework/animation/clip_component.h"
#include "framework/behaviours/base_behaviour.h"

#include <map>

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

    // Takes over `clips`, as the first Play does by itself. Call it after a later change to them.
    void Initialize();
    void Play(std::string_view soundName) override;
    // Plays nothing: no sound of the catalogue takes parameters.
    void PlayWithParameters(std::string_view /*soundName*/, const std::vector<Parameter>&) {}

    std::vector<Sound> clips;

private:
    std::map<std::string, std::string, std::less<>> idsByName;
    bool isInitialized = false;
};

} // namespace Kovalt
