#include "engine/audio/register_audio.h"

#include "engine/assets/asset_library.h"
#include "engine/audio/audio_clip.h"

namespace Kovalt::inline Engine {
namespace {

std::shared_ptr<AudioClip> LoadClip(const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->file = file;
    clip->bytes = AssetLibrary::ReadFile(file);
    // Deeper damage shows only when an output decodes the clip, and is reported there.
    if (!clip->bytes.starts_with("OggS"))
        throw DataError(file + ": This is not an Ogg file");
    return clip;
}

} // namespace

void RegisterAudio() {
    AssetLibrary::Instance().AddFolder("Sounds", ".ogg", [](const std::string& file) {
        AssetLibrary::Instance().DeclareFile<AudioClip>(file, [file] { return LoadClip(file); });
    });
}

} // namespace Kovalt::inline Engine
