#include "framework/storage/data_file.h"

#include "base/serialization/writer.h"
#include "framework/storage/crypt_utils.h"

namespace Kovalt {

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
    const std::string text = TextOf(record);
    TextData::SaveText(Path(), key ? CryptUtils::Encrypt(text, *key) : text, catalog);
}

} // namespace Kovalt
