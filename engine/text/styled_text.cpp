#include "engine/text/styled_text.h"

#include "engine/core/parse_number.h"
#include "engine/core/utf8.h"

namespace Kovalt::inline Engine {
namespace {

// The search for a tag's end gives up here, which keeps a text full of '<' linear.
constexpr std::size_t longestTag = 32;
constexpr float largestFactor = 100;

void Append(StyledText& text, char32_t character, const CharacterStyle& style) {
    if (character == '\t')
        character = ' ';
    const bool isControl = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (!isControl || character == '\n') {
        text.characters += character;
        text.styles.push_back(style);
    }
}

// The number before `unit`, times `factor`, if the result is one that a layout can work with.
std::optional<float> ReadFactor(std::string_view value, std::string_view unit, float factor) {
    if (!value.ends_with(unit))
        return std::nullopt;
    value.remove_suffix(unit.size());
    const float number = ParseNumber<float>(value).value_or(0) * factor;
    return number > 0 && number <= largestFactor ? std::optional(number) : std::nullopt;
}

// The values of the open tags of one kind.
template <class Value>
class TagStack {
public:
    std::optional<Value> Top() const {
        return values.empty() ? std::nullopt : std::optional(values.back());
    }

    bool Open(const std::optional<Value>& value) {
        if (value)
            values.push_back(*value);
        return value.has_value();
    }

    bool Close() {
        if (values.empty())
            return false;
        values.pop_back();
        return true;
    }

private:
    std::vector<Value> values;
};

// Follows the tags of one text. Each kind nests on its own, so different kinds may cross.
class OpenTags {
public:
    explicit OpenTags(float fontSize) : fontSize(fontSize) {}

    CharacterStyle Style() const {
        return {colors.Top(), scales.Top().value_or(1), cellWidths.Top().value_or(0)};
    }

    // Takes what stands between the angle brackets. False when that is no tag.
    bool Apply(std::string_view tag) {
        if (tag == "/color")
            return colors.Close();
        if (tag == "/size")
            return scales.Close();
        if (tag == "/mspace")
            return cellWidths.Close();

        const std::string_view name = tag.substr(0, tag.find('=') + 1);
        const std::string_view value = tag.substr(name.size());
        if (name == "color=")
            return colors.Open(Color::FromHex(value));
        if (name == "size=")
            return scales.Open(value.ends_with('%') ? ReadFactor(value, "%", Style().scale / 100)
                                                    : ReadFactor(value, "", 1 / fontSize));
        return name == "mspace=" && cellWidths.Open(ReadFactor(value, "em", 1));
    }

private:
    float fontSize;
    TagStack<Color> colors;
    TagStack<float> scales;
    TagStack<float> cellWidths;
};

// What stands between the angle brackets with which `text` starts; empty without any.
std::string_view LeadingTag(std::string_view text) {
    if (!text.starts_with('<'))
        return {};
    const std::size_t end = text.substr(0, longestTag).find('>');
    return end == std::string_view::npos ? std::string_view() : text.substr(1, end - 1);
}

} // namespace

StyledText StyledText::FromPlain(std::string_view text) {
    StyledText styled;
    for (std::size_t offset = 0; offset < text.size();)
        Append(styled, Utf8::Decode(text, offset), {});
    return styled;
}

StyledText StyledText::FromMarkup(std::string_view markup, float fontSize) {
    StyledText styled;
    OpenTags tags(fontSize);
    for (std::size_t offset = 0; offset < markup.size();) {
        const std::string_view tag = LeadingTag(markup.substr(offset));
        if (tag == "br")
            Append(styled, '\n', tags.Style());
        if (tag == "br" || tags.Apply(tag))
            offset += tag.size() + 2;
        else
            Append(styled, Utf8::Decode(markup, offset), tags.Style());
    }
    return styled;
}

} // namespace Kovalt::inline Engine
