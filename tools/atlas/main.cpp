/*
 * A command line tool with three commands: one prepares an SVG, one packs prepared SVGs with their
 * PNGs into an atlas, and one lists them as separate textures. The first argument picks the
 * command, and the outputs come before the inputs in the rest. Files are read whole into strings,
 * and results are written only where the bytes differ. Faults travel as exceptions up to main,
 * which prints them and returns 1.
 */
#include "engine/core/errors.h"
#include "tools/atlas/atlas.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Kovalt::Art {
namespace {

using Path = std::filesystem::path;
using Paths = std::span<const Path>;

constexpr auto usage = R"(Usage:
  atlas_tool prepare OUTPUT.svg SOURCE.svg [DEFAULTS.xml...] [LIBRARY.svg...]
  atlas_tool pack OUTPUT.yaml OUTPUT.png PREPARED.svg...
  atlas_tool list OUTPUT.yaml PREPARED.svg...
The picture of a prepared SVG is the PNG beside it.)";

std::string Read(const Path& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Error(fmt::format("{}: cannot be read", path.string()));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

// An output that is already right keeps its time, so the build skips the steps after it.
void WriteIfChanged(const Path& path, const std::string& bytes) {
    if (exists(path) && Read(path) == bytes)
        return;
    // The flush pushes the bytes out before the stream is tested, so a write that fails late, as
    // on a full disk, still raises the Error.
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
        throw Error(fmt::format("{}: cannot be written", path.string()));
}

SvgDocument ReadSvg(const Path& path) {
    return {Read(path), path.string()};
}

std::vector<BakedSprite> ReadBaked(Paths prepared) {
    std::vector<BakedSprite> sprites;
    // The path is copied because replace_extension changes it in place. The sprite is named after
    // the file without its extension.
    for (const Path& svg : prepared)
        sprites.push_back({svg.stem().string(), ReadFacts(ReadSvg(svg)),
                           Image::Decode(Read(Path(svg).replace_extension(".png")))});
    return sprites;
}

void PrepareFile(const Path& output, const Path& source, Paths shared) {
    std::vector<SvgDocument> defaults;
    std::vector<SvgDocument> libraries;
    // The extension alone sorts the shared files, and each group keeps the order of the command
    // line.
    for (const Path& path : shared)
        (path.extension() == ".xml" ? defaults : libraries).push_back(ReadSvg(path));
    SvgDocument sprite = ReadSvg(source);
    Prepare(sprite, defaults, libraries);
    WriteIfChanged(output, sprite.ToString());
}

void Run(std::string_view command, Paths paths) {
    if (command == "prepare" && paths.size() >= 2) {
        PrepareFile(paths[0], paths[1], paths.subspan(2));
    } else if (command == "pack" && paths.size() >= 3) {
        // Everything is read and packed before the first write, so a sprite that fails leaves both
        // old outputs as they were. The stem of the YAML names the atlas: fruit.yaml gives the
        // texture fruit-0.
        const Atlas atlas = PackAtlas(paths[0].stem().string(), ReadBaked(paths.subspan(2)));
        WriteIfChanged(paths[0], atlas.catalogue);
        WriteIfChanged(paths[1], atlas.page.EncodePng());
    } else if (command == "list" && paths.size() >= 2) {
        WriteIfChanged(paths[0], ListTextures(ReadBaked(paths.subspan(1))));
    } else {
        throw ArgumentError(usage);
    }
}

} // namespace
} // namespace Kovalt::Art

int main(int argc, char** argv) {
    try {
        // Must come before the paths are built, since argv + 2 would lie past argv + argc.
        if (argc < 2)
            throw Kovalt::ArgumentError(Kovalt::Art::usage);
        // The vector lives until Run returns, so the spans over it stay valid throughout.
        Kovalt::Art::Run(argv[1], std::vector<std::filesystem::path>(argv + 2, argv + argc));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
