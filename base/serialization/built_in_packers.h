#pragma once

#include "base/serialization/value_packer.h"
#include "engine/time/date_time.h"

namespace Kovalt::inline Serialization {

// Decimal digits. Any other text reads as 0, without a report.
class IntPacker : public ValuePacker<int> {
public:
    void PackValue(const int& value, Writer& writer) const override;
    std::optional<int> UnpackValue(const Reader& entry) const override;
};

// As IntPacker, with 64 bits.
class LongPacker : public ValuePacker<std::int64_t> {
public:
    void PackValue(const std::int64_t& value, Writer& writer) const override;
    std::optional<std::int64_t> UnpackValue(const Reader& entry) const override;
};

// Hexadecimal digits. Any other text is reported, and still reads as 0.
class BytePacker : public ValuePacker<std::uint8_t> {
public:
    void PackValue(const std::uint8_t& value, Writer& writer) const override;
    std::optional<std::uint8_t> UnpackValue(const Reader& entry) const override;
};

// Seven significant digits. A text that is no float fails the read.
class FloatPacker : public ValuePacker<float> {
public:
    void PackValue(const float& value, Writer& writer) const override;
    std::optional<float> UnpackValue(const Reader& entry) const override;
};

// The text itself. A block fails the read, without a report.
class StringPacker : public ValuePacker<std::string> {
public:
    void PackValue(const std::string& value, Writer& writer) const override;
    std::optional<std::string> UnpackValue(const Reader& entry) const override;
};

// Every text but `trueValue` reads as false.
class BoolPacker : public ValuePacker<bool> {
public:
    static constexpr std::string_view trueValue = "1";
    static constexpr std::string_view falseValue = "0";

    void PackValue(const bool& value, Writer& writer) const override;
    std::optional<bool> UnpackValue(const Reader& entry) const override;
};

// The 32-bit number, whether or not a member has it. Any other text is reported, and still reads
// as 0.
class EnumPacker : public ValuePacker<EnumNumber> {
public:
    void PackValue(const EnumNumber& value, Writer& writer) const override;
    std::optional<EnumNumber> UnpackValue(const Reader& entry) const override;
};

// The ticks, as LongPacker stores them. A number outside the calendar fails the read.
class DateTimePacker : public ValuePacker<DateTime> {
public:
    void PackValue(const DateTime& value, Writer& writer) const override;
    std::optional<DateTime> UnpackValue(const Reader& entry) const override;
};

// The ticks, as LongPacker stores them.
class TimeSpanPacker : public ValuePacker<TimeSpan> {
public:
    void PackValue(const TimeSpan& value, Writer& writer) const override;
    std::optional<TimeSpan> UnpackValue(const Reader& entry) const override;
};

// A block of items without keys. Only Reader::ReadCollection reads it.
class ListPacker : public ValuePacker<ListItems> {
public:
    void PackValue(const ListItems& value, Writer& writer) const override;
    std::optional<ListItems> UnpackValue(const Reader& entry) const override;
};

// A block of the entries whose keys are texts. Only Reader::ReadDictionary reads it.
class DictionaryPacker : public ValuePacker<DictionaryItems> {
public:
    void PackValue(const DictionaryItems& value, Writer& writer) const override;
    std::optional<DictionaryItems> UnpackValue(const Reader& entry) const override;
};

} // namespace Kovalt::inline Serialization
