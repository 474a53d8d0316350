/*
 * Converts single values to and from the text of an entry, with one packer for each stored type.
 * Text that does not fit takes one of three ways: it becomes zero and marks the entry Misread, it
 * becomes zero and is logged, or it fails the read, after which Reader::Unpack supplies the zero
 * value. Lists and dictionaries are written as blocks and cannot be read back through a packer.
 */
#include "base/serialization/built_in_packers.h"

#include "base/utilities/log.h"
#include "base/utilities/number_text.h"
#include "engine/core/errors.h"

#include <utility>

namespace Kovalt::inline Serialization {
namespace {

// The zero returned after a failure is an ordinary value to the caller, so the entry is not marked
// Misread and the log holds the only trace. Only Error is caught; any other exception travels on
// to Reader::RunPacker.
template <class Number>
Number ParseOrReport(Number (*parse)(std::string_view), std::string_view text) {
    try {
        return parse(text);
    } catch (const Error&) {
        KDebug::Log::Exception(std::current_exception());
        return 0;
    }
}

// Reports nothing, but marks the entry so that a later check of the data can find it. The text
// "abc" for an int gives 0 and Misread, while "0" gives 0 and leaves the mark alone.
template <class Number>
Number OrZero(std::optional<Number> parsed, const Reader& entry) {
    if (!parsed)
        entry.Data().use = Reader::Entry::Use::Misread;
    return parsed.value_or(0);
}

std::int64_t LongOrZero(const Reader& entry) {
    return OrZero(NumberText::TryParseLong(entry.Text()), entry);
}

// The container is only borrowed through an untyped pointer, so it must stay alive until this call
// returns.
void PackBlock(const BlockContents& contents, Writer& writer) {
    Writer block = writer.Subwriter();
    contents.write(contents.container, block);
}

} // namespace

void IntPacker::PackValue(const int& value, Writer& writer) const {
    writer.AddScreened(value);
}

std::optional<int> IntPacker::UnpackValue(const Reader& entry) const {
    return OrZero(NumberText::TryParseInt(entry.Text()), entry);
}

void LongPacker::PackValue(const std::int64_t& value, Writer& writer) const {
    writer.AddScreened(value);
}

std::optional<std::int64_t> LongPacker::UnpackValue(const Reader& entry) const {
    return LongOrZero(entry);
}

void BytePacker::PackValue(const std::uint8_t& value, Writer& writer) const {
    writer.AddScreened(NumberText::FormatByte(value));
}

std::optional<std::uint8_t> BytePacker::UnpackValue(const Reader& entry) const {
    // Text is also empty for an entry that holds a block. Such an entry reads as 0 here without
    // reaching ParseByte, so nothing is logged.
    return entry.Text().empty() ? 0 : ParseOrReport(NumberText::ParseByte, entry.Text());
}

void FloatPacker::PackValue(const float& value, Writer& writer) const {
    writer.AddScreened(value);
}

std::optional<float> FloatPacker::UnpackValue(const Reader& entry) const {
    return NumberText::ParseFloat(entry.Text());
}

void StringPacker::PackValue(const std::string& value, Writer& writer) const {
    writer.AddScreened(value);
}

std::optional<std::string> StringPacker::UnpackValue(const Reader& entry) const {
    // Reader::Unpack runs no packer on an empty entry, so from there an empty text means that the
    // entry holds a block.
    if (entry.Text().empty())
        return std::nullopt;
    return std::string(entry.Text());
}

void BoolPacker::PackValue(const bool& value, Writer& writer) const {
    writer.AddScreened(value ? trueValue : falseValue);
}

std::optional<bool> BoolPacker::UnpackValue(const Reader& entry) const {
    // Both stored forms are checked, so that a real "0" can be told from bad data: the text "true"
    // reads as false too, but marks the entry Misread.
    if (entry.Text() != trueValue && entry.Text() != falseValue)
        entry.Data().use = Reader::Entry::Use::Misread;
    return entry.Text() == trueValue;
}

void EnumPacker::PackValue(const EnumNumber& value, Writer& writer) const {
    // EnumNumber carries 64 bits but UnpackValue parses an int, so a number such as 2147483648 is
    // refused here rather than stored in a form that could not be read back.
    if (!std::in_range<int>(value.number))
        throw OverflowError("The number of an enumeration must fit 32 bits");
    writer.AddScreened(value.number);
}

std::optional<EnumNumber> EnumPacker::UnpackValue(const Reader& entry) const {
    return EnumNumber{ParseOrReport(NumberText::ParseInt, entry.Text())};
}

void DateTimePacker::PackValue(const DateTime& value, Writer& writer) const {
    writer.AddScreened(value.Ticks());
}

std::optional<DateTime> DateTimePacker::UnpackValue(const Reader& entry) const {
    return DateTime(LongOrZero(entry));
}

void TimeSpanPacker::PackValue(const TimeSpan& value, Writer& writer) const {
    writer.AddScreened(value.Ticks());
}

std::optional<TimeSpan> TimeSpanPacker::UnpackValue(const Reader& entry) const {
    return TimeSpan(LongOrZero(entry));
}

void ListPacker::PackValue(const ListItems& value, Writer& writer) const {
    PackBlock(value, writer);
}

std::optional<ListItems> ListPacker::UnpackValue(const Reader& /*entry*/) const {
    // ListItems knows how to write a container but not the type of its items, so there is nothing
    // to build from an entry here.
    throw InvalidOperationError("Don't try to unpack IList using this method. Use ReadList");
}

void DictionaryPacker::PackValue(const DictionaryItems& value, Writer& writer) const {
    PackBlock(value, writer);
}

std::optional<DictionaryItems> DictionaryPacker::UnpackValue(const Reader& /*entry*/) const {
    throw InvalidOperationError(
        "Don't try to unpack IDictionary using this method. Use ReadDictionary");
}

} // namespace Kovalt::inline Serialization
