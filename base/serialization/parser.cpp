/*
 * Builds the tree of entries with a state machine that takes one character at a time. Feed goes by
 * the state of the innermost unfinished entry: FeedBlock handles what stands between entries, and
 * FeedText gathers keys and values in `builder` until a delimiter passes them to TakeKey or
 * TakeValue. Finish then moves the entry into its parent, so the outermost entry ends up holding
 * the whole tree. CompleteFeed has to follow the last character, before the result is taken.
 */
#include "base/serialization/parser.h"

#include "base/serialization/text_format.h"
#include "engine/core/utf8.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Serialization {

using namespace Serializator;

Reader::Entry::~Entry() {
    // Each descendant is emptied before it dies: freeing by recursion would overflow the stack.
    while (!childs.empty()) {
        // The grandchildren are moved out first, because pop_back destroys the entry that owns
        // them.
        std::vector<Entry> orphans = std::move(childs.back().childs);
        childs.pop_back();
        std::ranges::move(orphans, std::back_inserter(childs));
    }
}

std::string Reader::Entry::ToString() const {
    return fmt::format("{}: {} (+{})", key.value_or("<null>"), value.value_or("<null>"),
                       childs.size());
}

Reader::Entry Reader::Parse(std::string_view text) {
    StructParser root;
    // Stops once the root's block closes, so any text after it is ignored.
    for (std::size_t offset = 0; offset < text.size() && !root.IsComplete();)
        root.Feed(Utf8::Decode(text, offset));
    root.CompleteFeed();
    return std::move(root.GerResult());
}

void Reader::Parser::Feed(char32_t character) {
    ParserState& state = unfinished.back().state;
    switch (state) {
    case ParserState::Close:
        if (character == openBracket)
            state = ParserState::Open;
        break;
    case ParserState::Open: FeedBlock(character); break;
    case ParserState::Key:
    case ParserState::KeyComplete:
    case ParserState::Value: FeedText(character); break;
    case ParserState::BlockComplete: EndEntry(character); break;
    case ParserState::Complete: break;
    }
}

// Matters for EntryParser, whose text may end without a comma or brace: what was gathered becomes
// the value. The root of a StructParser is never in a text state, so nothing happens to it.
void Reader::Parser::CompleteFeed() {
    const auto& [state, entry] = unfinished.front();
    const bool isInText = state == ParserState::Key || state == ParserState::KeyComplete ||
                          state == ParserState::Value;
    if (isInText && !entry.value)
        TakeValue();
}

void Reader::Parser::FeedBlock(char32_t character) {
    if (character == openBracket) {
        unfinished.push_back({ParserState::Open});
    } else if (character == closeBracket) {
        EndBlock();
    } else if (character != entrySeparatorChar && !Utf8::IsWhiteSpace(character)) {
        unfinished.push_back({ParserState::Key});
        // The first character takes the same path as the rest, so a quote or an escape counts
        // there too.
        FeedText(character);
    }
}

void Reader::Parser::FeedText(char32_t character) {
    if (std::exchange(screenPass, false)) {
        Utf8::Append(builder, character);
        return;
    }
    if (character == screenChar) {
        screenPass = true;
        return;
    }
    // The quote only switches the mode here and is still appended below. TakeKey and TakeValue
    // strip it.
    if (character == quoteChar)
        screenMode = !screenMode;

    // This reference points into `unfinished`. TakeKey and TakeValue leave the stack alone, but
    // EndEntry pops it, so `state` must not be used after that call.
    ParserState& state = unfinished.back().state;
    if (state == ParserState::KeyComplete) {
        if (Utf8::IsWhiteSpace(character))
            return;
        if (character == openBracket) {
            // With nothing gathered since the key, this records an empty value, whereas a block
            // without a key keeps none.
            TakeValue();
            state = ParserState::Open;
            return;
        }
        state = ParserState::Value;
    }

    // Only the first separator ends a key. Later ones find the entry in another state and become
    // part of the value.
    if (!screenMode && state == ParserState::Key && character == keyValueSeparatorChar) {
        TakeKey();
        state = ParserState::KeyComplete;
    } else if (!screenMode && (character == entrySeparatorChar || character == closeBracket)) {
        TakeValue();
        EndEntry(character);
    } else {
        Utf8::Append(builder, character);
    }
}

// Keys are not trimmed, unlike values. A key made of a quote, "a" and a two-byte character has 4
// bytes: the loop drops one, and the cut then takes the quote and the remaining byte, which leaves
// "a".
void Reader::Parser::TakeKey() {
    std::string_view key = builder;
    if (key.size() > 1 && key.starts_with(quoteChar)) {
        // The last character goes whatever it is, and it may be several bytes long.
        while ((key.back() & 0xC0) == 0x80)
            key.remove_suffix(1);
        key = key.substr(1, key.size() - 2);
    }
    unfinished.back().entry.key = key;
    // `key` is a view into `builder`, so the entry must take its copy before this.
    builder.clear();
}

void Reader::Parser::TakeValue() {
    const auto isQuoted = [](std::string_view text) {
        return text.size() > 1 && text.starts_with(quoteChar) && text.ends_with(quoteChar);
    };
    const std::string_view value = isQuoted(builder) ? builder : Utf8::Trim(builder);
    unfinished.back().entry.value = isQuoted(value) ? value.substr(1, value.size() - 2) : value;
    builder.clear();
}

// A closing brace ends the entry and also the block around it, while a comma ends the entry alone.
// The outermost entry has no block around it, hence the check.
void Reader::Parser::EndEntry(char32_t terminator) {
    Finish();
    if (terminator == closeBracket && !IsComplete())
        EndBlock();
}

void Reader::Parser::EndBlock() {
    // An entry with a key ends only on the character after its block.
    if (unfinished.back().entry.key)
        unfinished.back().state = ParserState::BlockComplete;
    else
        Finish();
}

void Reader::Parser::Finish() {
    unfinished.back().state = ParserState::Complete;
    // The outermost entry stays on the stack, where IsComplete and GerResult look for it.
    if (unfinished.size() == 1)
        return;
    unfinished[unfinished.size() - 2].entry.childs.push_back(std::move(unfinished.back().entry));
    unfinished.pop_back();
}

} // namespace Kovalt::inline Serialization
