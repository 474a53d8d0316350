/*
 * Turns parsed level sources into the text files of the package. CompileLevels first compiles
 * every source, so a fault in a later one stops the run before any document is written out. It
 * then writes the documents one by one through Written, which loads each text again and compares
 * the two writings line by line. The previews come last, from the same scripts once they are
 * sorted and checked as a set.
 */
#include "tools/levels/level_compiler.h"

#include "base/serialization/serializator.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/data_node.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/levels/level_source.h"

#include <fmt/format.h>

namespace KMatchThree::Levels {
namespace {

std::string PackagedPath(std::string_view file) {
    return fmt::format("{}/{}", LevelScriptOrdered::previewsFolder, file);
}

// The first line in which the texts differ, or empty.
std::string FirstDifference(std::string_view written, std::string_view read) {
    std::size_t start = 0;
    while (start < written.size() && start < read.size()) {
        // A last line without a newline ends at the text's size, since npos is larger, and the
        // next start then lies past the end and stops the loop.
        const std::size_t end = std::min(written.find('\n', start), written.size());
        if (written.substr(start, end - start + 1) != read.substr(start, end - start + 1))
            return fmt::format("'{}' reads back as '{}'", written.substr(start, end - start),
                               read.substr(start, read.find('\n', start) - start));
        start = end + 1;
    }
    // The loop also ends when one text runs out: 'a\n' against 'a\nb' agrees on its one line, and
    // the difference shows up here.
    return written == read ? std::string() : "the end differs";
}

// The text of the document, which must read back into a document of the same text.
std::string Written(const LevelScriptOrdered& script, const std::string& source) {
    std::string text = Serializator::ToTextData(script, true);
    const auto back = LevelScriptBase::Load<LevelScriptOrdered>(text, false);
    const std::string difference =
        back ? FirstDifference(text, Serializator::ToTextData(*back, true)) : "it reads as nothing";
    if (!difference.empty())
        throw DataError(fmt::format("{}: The level does not read back as it was written: {}",
                                    source, difference));
    return text;
}

} // namespace

std::vector<TextFile> CompileLevels(const std::vector<TextFile>& sources) {
    std::vector<CompiledLevel> levels;
    for (const TextFile& source : sources) {
        const DataNode document = DataNode::Parse(source.text, source.path);
        levels.push_back({document, CompileLevel(document, AssetLibrary::StemOf(source.path))});
    }
    std::vector<TextFile> files;
    for (const CompiledLevel& level : levels)
        files.push_back({level.script->FilePath(), Written(*level.script, level.source.Where())});

    // The previews need the documents above to be written first, because the move below gives the
    // levels away.
    LevelScriptOrderedPreviews previews;
    previews.scripts = InPreviewOrder(std::move(levels));
    files.push_back(
        {PackagedPath(LevelScriptOrdered::previewsFile), Serializator::ToTextData(previews, true)});
    return files;
}

} // namespace KMatchThree::Levels
