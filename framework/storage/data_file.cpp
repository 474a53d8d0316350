#include "framework/storage/data_file.h"

#include "base/serialization/writer.h"
#include "engine/core/utf8.h"
#include "framework/storage/crypt_utils.h"

namespace Kovalt {
namespace {

// One stray byte would make the whole file count as one that does not decrypt.
std::string ToValidUtf8(std::string_view text) {
    std::string valid;
    for (std::size_t offset = 0; offset < text.size();)
        Utf8::Append(valid, Utf8::Decode(text, offset));
    return valid;
}

} // namespace

std::string DataFile::TextOf(const ISerializable& record) {
    std::string text;
    {
        Writer root(text, Writer::root);
        Writer block = root.Subwriter();
        record.Serialize(block);
    }
    return text;
}

std::string DataFile::Open(std::string_view content) const {
    return key ? CryptUtils::Decrypt(content, *key) : std::string(content);
}

void DataFile::Write(const ISerializable& record) const {
    const std::string text = ToValidUtf8(TextOf(record));
    TextData::SaveText(Path(), key ? CryptUtils::Encrypt(text, *key) : text, catalog);
}

} // namespace Kovalt
