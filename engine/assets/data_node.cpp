/*
 * Turns the first document of a YAML text into a tree of nodes that know their file and line.
 * Parse feeds the parser's events to a Builder, which keeps unfinished lists and maps on a stack
 * and hands each to its parent when it closes; the outermost node becomes the result. The
 * accessors check a node's kind before they give its value, and faults go through Fail, which puts
 * the place in front. Copies and aliases share one content, so no subtree is duplicated.
 */
#include "engine/assets/data_node.h"

#include "engine/core/parse_number.h"

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace Kovalt::inline Engine {
namespace {

enum class NodeKind { Null, Scalar, List, Map };

} // namespace

// What the copies of a node share. Only the member that fits the kind is filled, so a null node
// has empty `items` and `entries` to hand out. The code fills the members by position, so their
// order matters.
struct DataNode::Content {
    NodeKind kind;
    std::shared_ptr<const std::string> file;
    int line;
    std::string text;
    std::vector<DataNode> items;
    std::vector<Entry> entries;
};

// Builds the tree from the parser's events. An anchor is known only once its node is closed, so no
// node can contain itself.
class DataNode::Builder final : public YAML::EventHandler {
public:
    explicit Builder(std::string file) : file(std::make_shared<std::string>(std::move(file))) {}

    DataNode Result() const { return root ? *root : Make(NodeKind::Null, {}); }

    DataNode Make(NodeKind kind, const YAML::Mark& mark, std::string text = {}) const {
        // The parser counts lines from 0, the messages from 1.
        return DataNode(std::make_shared<Content>(kind, file, mark.line + 1, std::move(text)));
    }

private:
    // A list or map whose end is still to come. In a map, `key` is set between a key and its
    // value; in a list it stays empty.
    struct Open {
        Content content;
        YAML::anchor_t anchor;
        std::optional<DataNode> key;
    };

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // The parser marks an absent value where the next thing begins; its key is the place meant.
        YAML::Mark place = mark;
        if (!open.empty() && open.back().key)
            place.line = open.back().key->content->line - 1;
        Add(Make(NodeKind::Null, place), anchor);
    }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const auto found = anchors.find(anchor);
        if (found == anchors.end())
            Make(NodeKind::Null, mark).Fail("An alias cannot stand inside its own anchor");
        // The node is registered already, so it goes in without an anchor. It keeps the line where
        // it was first written, not that of the alias.
        Add(found->second, YAML::NullAnchor);
    }

    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override {
        Add(Make(NodeKind::Scalar, mark, value), anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open.push_back({{NodeKind::List, file, mark.line + 1}, anchor});
    }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open.push_back({{NodeKind::Map, file, mark.line + 1}, anchor});
    }

    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    void Close() {
        // The closed node has to leave the stack before Add, which takes the top of the stack for
        // the parent.
        Open closed = std::move(open.back());
        open.pop_back();
        Add(DataNode(std::make_shared<Content>(std::move(closed.content))), closed.anchor);
    }

    // Puts a finished node into the innermost open list or map, or makes it the root when none is
    // open. In a map the nodes come in turn as key and value: for "a: 1", the first call stores
    // "a" as the key, and the second adds the entry and clears the key for the next pair.
    void Add(const DataNode& node, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor)
            anchors.insert_or_assign(anchor, node);
        if (open.empty()) {
            root = node;
            return;
        }

        auto& [parent, parentAnchor, key] = open.back();
        if (parent.kind == NodeKind::List) {
            parent.items.push_back(node);
        } else if (key) {
            parent.entries.push_back({*key, node});
            key.reset();
        } else {
            // Text raises for anything but a scalar, so a parsed map has only single values as
            // keys. Find and AllowKeys rely on that.
            const std::string& name = node.Text();
            if (std::ranges::any_of(parent.entries, [&](auto& e) { return e.key.Text() == name; }))
                node.Fail(fmt::format("The key '{}' is given twice", name));
            key = node;
        }
    }

    std::shared_ptr<const std::string> file;
    std::vector<Open> open;
    std::map<YAML::anchor_t, DataNode> anchors;
    std::optional<DataNode> root;
};

DataNode DataNode::Parse(std::string_view yaml, std::string file) {
    Builder builder(std::move(file));
    try {
        std::istringstream stream{std::string(yaml)};
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        // Gives a syntax error the same form as other data faults. Faults that the builder raises
        // are DataErrors already and pass through.
        builder.Make(NodeKind::Null, error.mark).Fail(error.msg);
    }
    return builder.Result();
}

DataNode DataNode::WithEntries(std::vector<Entry> entries) const {
    // Only the map itself takes this node's line; the entries given keep their own places.
    return DataNode(std::make_shared<Content>(Content{.kind = NodeKind::Map,
                                                      .file = content->file,
                                                      .line = content->line,
                                                      .entries = std::move(entries)}));
}

DataNode DataNode::WithText(std::string text) const {
    return DataNode(
        std::make_shared<Content>(NodeKind::Scalar, content->file, content->line, std::move(text)));
}

bool DataNode::IsNull() const {
    return content->kind == NodeKind::Null;
}

bool DataNode::IsScalar() const {
    return content->kind == NodeKind::Scalar;
}

bool DataNode::IsList() const {
    return content->kind == NodeKind::List;
}

bool DataNode::IsMap() const {
    return content->kind == NodeKind::Map;
}

const std::string& DataNode::Text() const {
    if (!IsScalar())
        Fail("Expected a single value");
    return content->text;
}

float DataNode::Float() const {
    const auto number = ParseNumber<float>(Text());
    // Infinity and NaN are refused even if they parse, so callers get a finite number.
    if (!number || !std::isfinite(*number))
        Fail(fmt::format("'{}' is not a number", Text()));
    return *number;
}

int DataNode::Int() const {
    const auto number = ParseNumber<int>(Text());
    if (!number)
        Fail(fmt::format("'{}' is not a whole number", Text()));
    return *number;
}

bool DataNode::Bool() const {
    // Only these two exact spellings count; "True" or "yes" raises.
    if (Text() != "true" && Text() != "false")
        Fail(fmt::format("'{}' is neither true nor false", Text()));
    return Text() == "true";
}

const std::vector<DataNode>& DataNode::Items() const {
    if (!IsList() && !IsNull())
        Fail("Expected a list");
    return content->items;
}

const std::vector<DataNode::Entry>& DataNode::Entries() const {
    if (!IsMap() && !IsNull())
        Fail("Expected keys with values");
    return content->entries;
}

// The pointer leads into the shared content and is valid only while some copy of this node lives.
// A null node gives null, but a scalar or a list raises in Entries.
const DataNode* DataNode::Find(std::string_view key) const {
    for (const Entry& entry : Entries())
        if (entry.key.Text() == key)
            return &entry.value;
    return nullptr;
}

const DataNode& DataNode::At(std::string_view key) const {
    const DataNode* const value = Find(key);
    // A missing key has no line of its own, so the error names the line of the map.
    if (!value)
        Fail(fmt::format("The key '{}' is missing", key));
    return *value;
}

void DataNode::AllowKeys(std::initializer_list<std::string_view> keys) const {
    for (const Entry& entry : Entries())
        if (std::ranges::find(keys, entry.key.Text()) == keys.end())
            entry.key.Fail(fmt::format("Unknown key '{}'", entry.key.Text()));
}

std::string DataNode::Where() const {
    return fmt::format("{}:{}", *content->file, content->line);
}

void DataNode::Fail(std::string_view message) const {
    throw DataError(fmt::format("{}: {}", Where(), message));
}

} // namespace Kovalt::inline Engine
