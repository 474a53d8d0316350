/*
 * Checks the stored files as text and as data: that they load, are all listed, close their braces,
 * hold no entry that goes unread, repeat no ID and lose no graph connection. Most checks take the
 * files from StoredFiles() and read each one again with its own read function, then compare the
 * outcome with the text. FileChecks() joins them with the breakages that prove them.
 */
#include "base/serialization/parser.h"
#include "engine/assets/asset_library.h"
#include "engine/core/console.h"
#include "engine/core/utf8.h"
#include "engine/drawing/texture.h"
#include "framework/nodes/node_system.h"
#include "tests/data/data_check.h"
#include "tests/data/stored_files.h"

#include <algorithm>

namespace KMatchThree {
namespace {

using namespace std::string_literals;

// Adds no faults itself. Whatever goes wrong while loading is reported or logged, and the test
// that runs the check collects it from there.
void CheckLoading(Faults&) {
    AssetLibrary& library = AssetLibrary::Instance();
    library.LoadAll();
    // Loading reads only the header of a picture.
    for (const std::string& name : library.Names<Texture>())
        if (const auto texture = library.Find<Texture>(name))
            Console::Guard([&] { texture->Decode(); });
    // The objects are dropped at once, as only the reports made while reading matter.
    for (const StoredFile& file : StoredFiles())
        file.read(Reader(file.text));
}

// This keeps a new file from escaping the other checks.
void CheckFilesAreKnown(Faults& faults) {
    const std::vector<StoredFile> known = StoredFiles();
    // Compares the manifest with the known paths. The list of languages is exempt because it is
    // not itself a stored file. With "Gemran" in that list, the packaged German.ks is no longer
    // known and is reported.
    for (const char* const folder : {"Data", "Languages", "LevelScriptOrdered"})
        for (const std::string& path : PackagedFiles(folder))
            if (path != "Languages/list.ks" &&
                std::ranges::count(known, path, &StoredFile::path) == 0)
                faults.Add(path, "it is neither in StoredFiles() nor in the list of languages");
}

void CheckBraces(Faults& faults) {
    for (const auto& [path, text, read] : StoredFiles()) {
        Reader::StructParser parser;
        std::size_t offset = 0;
        // Feeds one character at a time and stops as soon as the outermost block is complete,
        // which leaves the offset just behind its closing brace.
        while (offset < text.size() && !parser.IsComplete())
            parser.Feed(Utf8::Decode(text, offset));

        // The empty text is tested first, as it would otherwise be reported as an unclosed brace.
        // In the breakages, "{type: Sound" leaves the outermost brace open, while "{type: Sound}}"
        // closes it one brace early, so that the last brace counts as text that follows.
        if (text.empty())
            faults.Add(path, "it is missing, empty or does not decrypt");
        else if (!parser.IsComplete())
            faults.Add(path, "a brace or a quote is not closed");
        else if (!Utf8::Trim(std::string_view(text).substr(offset)).empty())
            faults.Add(path, "text follows its closing brace");
    }
}

// Walks the entries downwards after a read has marked their use. An entry gets at most one fault,
// and the walk does not go below a faulty one, so an unread block gives one line and not one for
// each of its children.
void CheckEntriesBelow(const Reader::Entry& block, const std::string& place, Faults& faults) {
    using enum Reader::Entry::Use;
    std::set<std::string> keys;
    for (std::size_t index = 0; index < block.childs.size(); ++index) {
        const Reader::Entry& entry = block.childs[index];
        // An entry without a key is named by its position, as in "items/0/pitch".
        const std::string own = place + '/' + entry.key.value_or(std::to_string(index));
        // Entries without a key cannot clash, and the set is new for each block, so the same key
        // may appear in different blocks.
        if (entry.key && !keys.insert(*entry.key).second)
            faults.Add(own, "the key is given twice");
        else if (entry.use == Unread)
            faults.Add(own, "nothing reads it");
        else if (entry.use == Misread)
            faults.Add(own, "it holds the wrong kind of value");
        else
            CheckEntriesBelow(entry, own, faults);
    }
}

void CheckEntries(Faults& faults) {
    for (const StoredFile& file : StoredFiles()) {
        // The reader is kept in a variable because its entries carry the marks: the same reader
        // has to be read from first and looked through afterwards.
        const Reader reader(file.text);
        file.read(reader);
        CheckEntriesBelow(reader.Data(), file.path, faults);
    }
}

void CheckIDs(Faults& faults) {
    for (const StoredFile& file : StoredFiles()) {
        // The set is new for each file, so IDs need to be unique only within one. Items of
        // different classes share it: a Sound and a Music with the ID A clash.
        std::set<std::string> ids;
        for (const auto& object : file.read(Reader(file.text)))
            if (const auto* const item = dynamic_cast<const ISerializableID*>(object.get()))
                if (!ids.insert(item->ID()).second)
                    faults.Add(file.path, "two items have the ID '{}'", item->ID());
    }
}

// A connection to a node or a port that is not there is dropped as its graph is read.
void CheckConnections(Faults& faults) {
    for (const StoredFile& file : StoredFiles()) {
        const Reader reader(file.text);
        const StoredFile::Objects objects = file.read(reader);
        const std::optional<Reader> items = reader.Subreader("items");
        // The loop below pairs objects with entries by their index. That holds only if every item
        // gave an object, so a file where the counts differ is skipped.
        if (!items || std::ssize(objects) != items->Count())
            continue;
        for (std::size_t index = 0; index < objects.size(); ++index) {
            const auto* const graph = dynamic_cast<const NodeSystem*>(objects[index].get());
            // Goes back to the text for the number of connections written there. In the breakage
            // one is listed but the graph has no nodes, so 0 is less than 1 and item 0 is
            // reported.
            const auto listed =
                Reader(*items, items->Data().childs[index]).Subreader("connections");
            if (graph && listed && std::ssize(graph->Connections()) < listed->Count())
                faults.Add(file.path, "a connection of item {} leads nowhere", index);
        }
    }
}

} // namespace

std::vector<DataCheck> FileChecks() {
    // The misspelled words below are meant to be wrong, and correcting them would take away the
    // fault. The text of the picture needs its s suffix, because it holds zero bytes and a plain
    // literal would be cut at the first one.
    return {
        {"EverythingLoads",
         CheckLoading,
         {BrokenBody("SpriteRenderer: {sprite: Kumquat}", "no Sprite named 'Kumquat'"),
          BrokenBody("Wobbler: {}", "Wobbler"),
          {"clips/broken.yaml", "Broken: {lenght: 1}", "Unknown key 'lenght'"},
          // The header of a picture, without its pixels.
          {"textures/TrailStreak.png",
           "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"s,
           "TrailStreak.png: The picture is damaged"},
          BrokenStorage("Sounds", "{type: Jingle}", "deserialization: Jingle"),
          BrokenStorage("Pages", "{type: Page, defaultMode: Enable}", "Report: ")}},
        {"EveryFileIsKnown",
         CheckFilesAreKnown,
         {BrokenStorage("Recipes", "", "Data/Recipes.ks: it is neither"),
          {"Languages/list.ks", "English, Gemran", "Languages/German.ks: it is neither"}}},
        {"BracesMatch",
         CheckBraces,
         {{"Languages/list.ks", "English, Basque", "Languages/Basque.ks: it is missing"},
          BrokenStorage("Sounds", "{type: Sound", "is not closed"),
          BrokenStorage("Sounds", "{type: Sound}}", "text follows")}},
        {"EveryEntryIsRead",
         CheckEntries,
         {BrokenStorage("Sounds", "{type: Sound, pitch: 2}", "items/0/pitch: nothing reads it"),
          BrokenStorage("Sounds", "{type: Page}", "items/0: it holds the wrong"),
          BrokenStorage("Pages", "{type: Page, panels: {{linkID: one}}}", "linkID: it holds"),
          BrokenStorage("Integrations", "{type: Kovalt.Services.NetworkTime, active: true}",
                        "active: it holds"),
          {"Data/ProjectSettings.ks", "{version: 2}", "version: nothing reads it"},
          {"Languages/German.ks", "{content: {Yes: Ja, Yes: Doch}}", "Yes: the key is given"}}},
        {"IDsAreUnique",
         CheckIDs,
         {BrokenStorage("Sounds", "{type: Sound, ID: A}, {type: Music, ID: A}", "the ID 'A'")}},
        {"GraphsConnect",
         CheckConnections,
         {BrokenStorage("UserPath",
                        "{type: Kovalt.Core.UserPath, connections: {\"(1, 0)-(2, 0)\"}}",
                        "item 0 leads nowhere")}},
    };
}

} // namespace KMatchThree
