#pragma once

#include "base/serialization/reader.h"

#include <string>
#include <vector>

namespace Kovalt::inline Serialization {

// Builds an entry from text that arrives one character at a time. It refuses nothing.
class IParser {
public:
    virtual ~IParser() = default;

    virtual void Feed(char32_t character) = 0;
    virtual void CompleteFeed() = 0;
    virtual bool IsComplete() const = 0;
    virtual Reader::Entry& GerResult() = 0;
};

// The state machine behind both parsers. Unfinished entries wait on a stack of its own and only
// the innermost sees a character, so depth costs neither call stack nor time.
class Reader::Parser : public IParser {
public:
    void Feed(char32_t character) final;
    void CompleteFeed() final;
    bool IsComplete() const final { return unfinished.front().state == ParserState::Complete; }
    Entry& GerResult() final { return unfinished.front().entry; }

protected:
    enum class ParserState { Close, Open, Key, KeyComplete, Value, BlockComplete, Complete };

    explicit Parser(ParserState start) { unfinished.push_back({start}); }

private:
    struct Unfinished {
        ParserState state;
        Entry entry;
    };

    void FeedBlock(char32_t character);
    void FeedText(char32_t character);
    void TakeKey();
    void TakeValue();
    void EndEntry(char32_t terminator);
    void EndBlock();
    void Finish();

    // Outermost first, never empty. What is still here when the text ends is lost.
    std::vector<Unfinished> unfinished;
    std::string builder;
    // Inside quotes.
    bool screenMode = false;
    // The next character is escaped.
    bool screenPass = false;
};

// Parses one block, skipping whatever stands before its opening brace.
class Reader::StructParser final : public Parser {
public:
    StructParser() : Parser(ParserState::Close) {}
};

// Parses one entry, up to the comma or closing brace after it.
class Reader::EntryParser final : public Parser {
public:
    EntryParser() : Parser(ParserState::Key) {}
};

} // namespace Kovalt::inline Serialization
