/*
 * Checks that the sound catalogue leads to packaged files and that whatever asks for a sound leads
 * to the catalogue. The two checks split that path in two: the first goes from a sound to its
 * file, the second from the clips of bodies and pages to a sound. An ID whose sound exists but has
 * no file is thus a fault of the first check alone.
 */
#include "engine/assets/asset_library.h"
#include "engine/audio/audio_clip.h"
#include "framework/animation/content_sound.h"
#include "framework/pages/page.h"
#include "framework/pages/page_extensions.h"
#include "framework/sound/sound_base.h"
#include "tests/data/data_check.h"

namespace KMatchThree {
namespace {

void CheckSoundPaths(Faults& faults) {
    // The list is fetched once, before the loop. A path has to equal a packaged name exactly, with
    // no folder or extension added here.
    const std::vector<std::string> packaged = AssetLibrary::Instance().Names<AudioClip>();
    for (const auto& sound : SoundBase::GetStorage())
        if (std::ranges::count(packaged, sound->path) == 0)
            faults.Add("Sound " + sound->ID(), "there is no file '{}'", sound->path);
}

// An empty ID asks for no sound.
void CheckSoundIDs(Faults& faults) {
    const Storage<SoundBase>& catalogue = SoundBase::GetStorage();
    for (const auto& sounds : Authored<ContentSound>())
        for (const auto& [name, id] : sounds->clips)
            if (!id.empty() && !catalogue.GetItemByID(id))
                faults.Add(PlaceOf(sounds->Object()), "there is no sound '{}'", id);

    // Pages hold extensions of several types, and the cast gives null for those that play no
    // music. The lookup asks for a Music item, whereas the one above takes whatever the catalogue
    // holds.
    for (const auto& page : Page::GetStorage())
        for (const auto& extension : page->extensions)
            if (const auto* const music = dynamic_cast<const MusicPageExtension*>(extension.get()))
                if (!music->clip.empty() && !catalogue.GetItemByID<Music>(music->clip))
                    faults.Add("Page " + page->ID(), "there is no music '{}'", music->clip);
}

} // namespace

std::vector<DataCheck> SoundChecks() {
    return {
        {"SoundFilesExist",
         CheckSoundPaths,
         {BrokenStorage("Sounds", "{type: Sound, ID: Tick, path: Tock}", "no file 'Tock'")}},
        {"SoundIDsExist",
         CheckSoundIDs,
         {BrokenBody("ContentSound: {clips: {Click: Tick}}", "no sound 'Tick'"),
          BrokenStorage("Pages",
                        "{type: Page, extensions: {{type: MusicPageExtension, clip: Pop1}}}",
                        "no music 'Pop1'")}},
    };
}

} // namespace KMatchThree
