/*
 * Appends entries and nested blocks to one shared text buffer. The constructor opens a block and
 * the destructor closes it; in between, BeginEntry separates the entries, and a packer found by
 * the value's type writes the content through AddScreened, Add or a Subwriter.
 */
#include "base/serialization/writer.h"

#include "base/serialization/text_format.h"
#include "base/serialization/value_packer.h"
#include "base/utilities/number_text.h"

#include <algorithm>

namespace Kovalt::inline Serialization {

using namespace Serializator;

// A null pointer leaves the text unset, which AddScreened and Add treat as nothing to write.
Writer::Text::Text(const char* value) {
    if (value)
        text = value;
}

Writer::Text::Text(int value) : text(NumberText::FormatInteger(value)) {}

Writer::Text::Text(std::int64_t value) : text(NumberText::FormatInteger(value)) {}

Writer::Text::Text(float value) : text(NumberText::FormatFloat(value)) {}

Writer::Writer(std::string& builder, int currentTabulation) : builder(&builder) {
    // The root passes -1 and gets size 0, which equals the initial size, so its separator stays a
    // single space and no brace is written. A block directly below it gets size 1 and opens with a
    // brace, a line feed and one tab.
    SetTabulationSize(currentTabulation + 1);
    if (tabulationSize > 0)
        builder += openBracket;
    builder += tabulationValue;
}

Writer::~Writer() {
    // Stepping back one level lines the closing brace up with the enclosing block. The root drops
    // to -1, so it ends with a line feed and no brace.
    SetTabulationSize(tabulationSize - 1);
    *builder += tabulationValue;
    if (tabulationSize >= 0)
        *builder += closeBracket;
}

void Writer::Write(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void Writer::Write(std::string_view key, const std::string& value) {
    WriteValue(key, ValueRef::To(value));
}

void Writer::Write(std::string_view key, const char* value) {
    if (value)
        Write(key, std::string(value));
    else
        Write(key, nullptr);
}

void Writer::Write(std::string_view key, std::nullptr_t) {
    BeginEntry();
    AddScreened(key);
    *builder += keyValueSeparatorChar;
}

void Writer::WriteItem(std::nullptr_t) {
    // A lone colon stands for a null item, so the item keeps its place in the list.
    BeginEntry();
    *builder += keyValueSeparatorChar;
}

// The text a"b is written as "a\"b". An empty text still gets its quotes, while a null writes
// nothing at all.
void Writer::AddScreened(const Text& value) {
    if (!value.text)
        return;
    *builder += quoteChar;
    for (const char character : *value.text) {
        if (character == quoteChar || character == screenChar)
            *builder += screenChar;
        *builder += character;
    }
    *builder += quoteChar;
}

void Writer::AddScreenedFew(std::initializer_list<Text> values) {
    if (values.size() == 0)
        return;
    // Joining first puts one pair of quotes around the whole: 3, x and -1 become "3x-1".
    std::string joined;
    for (const Text& value : values)
        joined += value.text.value_or("");
    AddScreened(std::move(joined));
}

void Writer::Add(const Text& value) {
    if (value.text)
        *builder += *value.text;
}

void Writer::SetTabulationSize(int size) {
    if (size == tabulationSize)
        return;
    tabulationSize = size;
    tabulationValue = '\n';
    // The root's closing size of -1 must be clamped, since a negative count would convert to a
    // huge unsigned one.
    tabulationValue.append(std::max(size, 0), '\t');
}

void Writer::SetTabulation(bool value) {
    if (builder->empty())
        tabulation = value;
}

void Writer::WriteValue(std::string_view key, ValueRef value) {
    BeginEntry();
    if (const IValuePacker* const packer = FindPacker(value.type))
        packer->Pack(key, value, *this);
}

// Wrapping the number in EnumNumber lets one packer type serve enumerations of different types.
void Writer::WriteEnum(std::string_view key, std::int64_t number) {
    WriteValue(key, ValueRef::To(EnumNumber{number}));
}

void Writer::BeginEntry() {
    // The first entry of a block only sets the flag; each later one is preceded by a comma and the
    // block's line break.
    if (!std::exchange(comma, true))
        return;
    *builder += entrySeparatorChar;
    *builder += tabulationValue;
}

} // namespace Kovalt::inline Serialization
