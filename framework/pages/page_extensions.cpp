/*
 * Implements what a page can do beyond its panels: carry a tag, set the music, pause a space.
 * Page::Show calls OnShow on each extension of the page; tags leave that call empty and are
 * instead searched through HasTag.
 */
#include "framework/pages/page_extensions.h"

#include "base/utilities/regex.h"
#include "base/utilities/type_discovery.h"
#include "framework/pages/page.h"
#include "framework/sound/sound_base.h"
#include "framework/sound/sound_controller.h"
#include "framework/spaces/space.h"

namespace Kovalt::inline UI {
namespace {

std::string Uppercase(std::string_view text) {
    // With (?s) the dot also matches line breaks, so one replacement covers the whole text.
    static const Regex everything("(?s).+");
    return everything.ReplaceFirst(text, "\\U$0");
}

} // namespace

bool PageTag::HasTag(const Page& page, std::string_view tag) {
    return std::ranges::any_of(page.extensions, [tag](const auto& extension) {
        const auto* const own = dynamic_cast<const PageTag*>(extension.get());
        return own && own->Compare(tag);
    });
}

bool PageTag::Compare(std::string_view other) const {
    // Without the test for empty text, an empty search would match a page whose tag was left
    // empty.
    return !other.empty() && Uppercase(tag) == Uppercase(other);
}

void PageTag::Serialize(Writer& writer) const {
    writer.Write("tag", tag);
}

void PageTag::Deserialize(const Reader& reader) {
    reader.Read("tag", tag);
}

void MusicPageExtension::OnShow() {
    SoundController::SetMusicVolumeFactor(volume);
    if (const auto music = SoundBase::GetStorage().GetItemByID<Music>(clip))
        music->Play();
}

void MusicPageExtension::Serialize(Writer& writer) const {
    writer.Write("clip", clip);
    writer.Write("volume", volume);
}

void MusicPageExtension::Deserialize(const Reader& reader) {
    reader.Read("clip", clip);
    reader.Read("volume", volume);
}

void SpacePausePageExtension::OnShow() {
    // Looked up once and kept. A name that is not found leaves `type` null, so the next showing
    // tries again.
    if (!type)
        type = Utils::FindInheritorType<Space>(spaceType);
    if (const auto space = type ? Space::Find(*type) : nullptr)
        pause ? space->Pause() : space->Unpause();
}

void SpacePausePageExtension::Serialize(Writer& writer) const {
    writer.Write("spaceType", spaceType);
    writer.Write("pause", pause);
}

void SpacePausePageExtension::Deserialize(const Reader& reader) {
    reader.Read("spaceType", spaceType);
    reader.Read("pause", pause);
    // The name may have changed, so the next OnShow looks the class up anew.
    type = nullptr;
}

} // namespace Kovalt::inline UI
