#pragma once

#include "engine/core/errors.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {

// A fault in authored data. The message starts with its file and line.
struct DataError : Error {
    using Error::Error;
};

// An immutable piece of a YAML document that knows where it was written. Copies are cheap. Asking
// it for something that it is not raises DataError.
class DataNode {
public:
    struct Entry;

    static DataNode Parse(std::string_view yaml, std::string file);
    // A map or a single value that reports its errors at this node's place.
    DataNode WithEntries(std::vector<Entry> entries) const;
    DataNode WithText(std::string text) const;

    bool IsNull() const;
    bool IsScalar() const;
    bool IsList() const;
    bool IsMap() const;

    const std::string& Text() const;
    float Float() const;
    int Int() const;
    bool Bool() const;

    // A null node counts as an empty list or map.
    const std::vector<DataNode>& Items() const;
    const std::vector<Entry>& Entries() const;
    const DataNode* Find(std::string_view key) const;
    const DataNode& At(std::string_view key) const;
    // Raises for any other key: a misspelt one would otherwise be passed over in silence.
    void AllowKeys(std::initializer_list<std::string_view> keys) const;

    // "file:line"
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view message) const;

private:
    struct Content;
    class Builder;

    explicit DataNode(std::shared_ptr<const Content> content) : content(std::move(content)) {}

    std::shared_ptr<const Content> content;
};

struct DataNode::Entry {
    DataNode key;
    DataNode value;
};

} // namespace Kovalt::inline Engine
