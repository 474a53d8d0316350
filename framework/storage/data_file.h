#pragma once

#include "base/serialization/serializable.h"
#include "framework/storage/text_data.h"

namespace Kovalt {

struct CryptKey;

// One file of a catalogue's folder "Data", which holds one record of the text format.
struct DataFile {
    static constexpr const char* extension = ".ks";

    // A record as these files hold it: without a "type", since whoever opens one knows its class.
    static std::string TextOf(const ISerializable& record);

    // Relative to the catalogue.
    std::string Path() const { return "Data/" + name; }
    // The text of the file's content. Empty when that does not decrypt.
    std::string Open(std::string_view content) const;
    // Empty also when there is no such file.
    std::string ReadText() const { return Open(TextData::LoadText(Path(), catalog)); }
    void Write(const ISerializable& record) const;

    // With the extension.
    std::string name;
    TextCatalog catalog = TextCatalog::Packaged;
    // Null for a plain file.
    const CryptKey* key = nullptr;
};

} // namespace Kovalt
