#pragma once

#include "base/serialization/serializable.h"

#include <string_view>

namespace Kovalt::inline Engine {

class Type;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline UI {

class Page;

// Something that a page does each time it is shown, before its panels change.
class PageExtension : public virtual ISerializable {
public:
    virtual void OnShow() {}

    void Serialize(Writer&) const override {}
    void Deserialize(const Reader&) override {}
};

// A text by which code finds a page, in any case of its letters.
class PageTag final : public PageExtension {
public:
    static bool HasTag(const Page& page, std::string_view tag);

    // The empty text matches nothing.
    bool Compare(std::string_view other) const;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string tag;
};

// Sets the music of a page, and how far it stands back.
class MusicPageExtension final : public PageExtension {
public:
    void OnShow() override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // An ID of the sound catalogue. Without one, the music that plays goes on.
    std::string clip;
    float volume = 1;
};

// Pauses the first space of a class, or lets it go on.
class SpacePausePageExtension final : public PageExtension {
public:
    void OnShow() override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The class's name without its namespace.
    std::string spaceType;
    bool pause = false;

private:
    const Type* type = nullptr;
};

} // namespace Kovalt::inline UI
