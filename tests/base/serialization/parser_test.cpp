/*
 * Checks the parser alone, on text that may be sloppy, cut short, nested very deeply or not even
 * valid UTF-8. Parse never reports a fault in these cases; it gives a tree of entries, which
 * Outline turns into one line that the tests can compare.
 */
#include "base/serialization/parser.h"
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <random>

namespace Kovalt {
namespace {

// The children of an entry as [key=value[...]|...], with ~ for a missing key or value.
std::string Outline(const Reader::Entry& entry) {
    // Recursive, so fit for shallow trees; the deep one below is walked with a loop.
    std::string outline;
    for (const Reader::Entry& child : entry.childs)
        outline += (outline.empty() ? "" : "|") + child.key.value_or("~") + '=' +
                   child.value.value_or("~") + Outline(child);
    return outline.empty() ? "" : '[' + outline + ']';
}

TEST(Parser, AcceptsLooseAndBrokenText) {
    // The last three texts are cut short: what a comma has ended is kept, and the unfinished entry
    // after it is lost with its children.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"no braces", ""},
        {" {\n\t\n}", ""},
        {R"({"a":"1","b":{"2",{"c":"3"}},"a":"4"})", "[a=1|b=[~=2|~=~[c=3]]|a=4]"},
        {"junk {,,\r\n\u00A0a:\u3000 one two\u2003\r\n,,b: {1} ,} c:3}", "[a=one two|b=[~=1]]"},
        {R"({"a":,:,"":"","b":})", "[a=|=|=|b=]"},
        {R"({"a:,{}":" :,{} ",b:x"y,z"w,c:x{y})", R"([a:,{}= :,{} |b=x"y,z"w|c=x{y])"},
        {R"({"a":"\\",b\::\,\},\":\"})", R"([a=\|b:=,}|"="])"},
        {R"({"k" :"v",k :v,"k" "v"})", R"([k"=v|k =v|~=k" "v])"},
        {"{\"k\"\u3000:v,a:\xFF}", "[k\"=v|a=\uFFFD]"},
        // The character after a keyed block is dropped, but not that after one without a key.
        {"{a:{}xb:1,{}xc:2}", "[a=|b=1|~=~|xc=2]"},
        {"{a:{b:{c:1}}}d:2}", "[a=[b=[c=1]]]"},
        {"{a:1},b:2}", "[a=1]"},
        {R"({"a":"1","b":"2)", "[a=1]"},
        {"{a:1,b:{c:2,d:3", "[a=1]"},
        {"{a:1,b:{c:2}", "[a=1]"},
    };
    for (const auto& [text, outline] : cases)
        EXPECT_EQ(Outline(Reader::Parse(text)), outline) << text;
}

TEST(Parser, ParsesASingleEntry) {
    const auto parse = [](std::u32string_view text, bool isComplete) {
        Reader::EntryParser parser;
        for (const char32_t character : text)
            parser.Feed(character);
        EXPECT_EQ(parser.IsComplete(), isComplete);
        parser.CompleteFeed();
        // The second call must change nothing.
        parser.CompleteFeed();
        return parser.GerResult().ToString();
    };
    // The surplus brace ends the entry, so b:3 adds nothing; the +2 counts the children 1 and 2.
    EXPECT_EQ(parse(U"a:{1,2}}b:3,", true), "a:  (+2)");
    EXPECT_EQ(parse(U" \"cut\" ", false), "<null>: cut (+0)");
}

TEST(Parser, NeitherParsesNorFreesByRecursion) {
    constexpr int depth = 100'000;
    for (const std::string opening : {"{", "k:{"}) {
        std::string text = "{";
        for (int level = 0; level < depth; ++level)
            text += opening;
        // No block was closed, so none reaches its parent.
        EXPECT_TRUE(Reader::Parse(text).childs.empty());

        const Reader::Entry root = Reader::Parse(text + std::string(depth + 1, '}'));
        int levels = 0;
        // Leaving the scope then frees all 100,000 levels, which would overflow the stack if each
        // entry destroyed its children recursively.
        for (const Reader::Entry* entry = &root; !entry->childs.empty(); entry = &entry->childs[0])
            ++levels;
        EXPECT_EQ(levels, depth);
    }
}

TEST(Parser, TurnsAnyBytesIntoValidText) {
    // Structural characters and pieces of multi-byte sequences, so that broken combinations come
    // up often.
    constexpr std::string_view likely = "{{}\"\\::,, \xC2\xA0\xE3\x80";
    // The standard fixes this generator's output, so a failing round can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        std::string text = "{";
        while (text.size() < 60)
            text += random() % 4 ? likely[random() % likely.size()] : static_cast<char>(random());
        EXPECT_TRUE(Utf8::IsValid(Outline(Reader::Parse(text)))) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace Kovalt
