#pragma once

#include "framework/storage/storage.h"

namespace Kovalt::inline Sounds {

// An entry of the storage "Sounds": a packaged clip under the ID that bodies and pages ask for.
class SoundBase : public ISerializableID {
public:
    static Storage<SoundBase>& GetStorage();
    // Plays the entry of that ID; an ID that the storage lacks is silence.
    static void PlayByID(std::string_view id);

    virtual void Play() const = 0;

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The clip's name in the packaged folder "Sounds", without an extension.
    std::string path;

private:
    std::string id;
};

// An effect. It plays once, over whatever else is playing.
class Sound final : public SoundBase {
public:
    void Play() const override;
};

// A track. It loops in place of the one before, and plays on when it is asked for again.
class Music final : public SoundBase {
public:
    void Play() const override;
};

} // namespace Kovalt::inline Sounds
