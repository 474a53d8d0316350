/*
 * Wraps a libxml2 tree so that callers see attributes as strings with their place, and parse
 * errors as FormatErrors. The constructor stores the file's name in the tree, from which an
 * element's place is later put together. Importing indexes the ids, follows references outward
 * from the root, and copies in what it met once the search is over.
 */
#include "tools/atlas/svg_document.h"

#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"

#include <fmt/core.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>

namespace Kovalt::Art {
namespace {

const xmlChar* ToXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

std::string FromXml(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string PlaceOf(const xmlNode* element) {
    return fmt::format("{}:{}", element->doc->name, xmlGetLineNo(element));
}

std::vector<SvgAttribute> AttributesOf(const xmlNode* element) {
    std::vector<SvgAttribute> attributes;
    // libxml2 keeps the local name here, so xlink:href is seen as href. Namespace declarations are
    // held elsewhere and are not visited.
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        const xmlNode* value = attribute->children;
        attributes.push_back(
            {FromXml(attribute->name), value ? FromXml(value->content) : "", PlaceOf(element)});
    }
    return attributes;
}

// Visits the attributes of an element and of everything inside it.
void ForEachAttribute(xmlNode* element, const auto& visit) {
    for (const SvgAttribute& attribute : AttributesOf(element))
        visit(attribute);
    for (xmlNode* child = xmlFirstElementChild(element); child;
         child = xmlNextElementSibling(child))
        ForEachAttribute(child, visit);
}

std::vector<std::string> TargetsOf(const SvgAttribute& attribute) {
    const std::string& value = attribute.value;
    if (attribute.name == "href")
        return {value};

    constexpr std::string_view opening = "url(";
    std::vector<std::string> targets;
    // "url(#a) url(#b)" gives "#a" and "#b". Without a closing bracket, substr runs to the end of
    // the text.
    for (auto at = value.find(opening); at != std::string::npos; at = value.find(opening, at)) {
        at += opening.size();
        targets.push_back(value.substr(at, value.find(')', at) - at));
    }
    return targets;
}

// Tells which element must be present for a reference to work.
class Definitions {
public:
    void Add(xmlNode* owner) {
        ForEachAttribute(owner, [&](const SvgAttribute& id) {
            if (id.name != "id")
                return;
            // The key carries the '#' of a reference, so targets compare directly. The owner is
            // the element passed to Add, however deep inside it the id sits, so a reference brings
            // in that whole element.
            const auto [entry, isNew] = entries.try_emplace("#" + id.value, Entry{owner, id.place});
            if (!isNew)
                throw FormatError(fmt::format("{}: the id \"{}\" is already defined at {}",
                                              id.place, id.value, entry->second.place));
        });
    }

    xmlNode* OwnerOf(const std::string& target, const std::string& place) const {
        const auto entry = entries.find(target);
        if (entry == entries.end())
            throw FormatError(fmt::format("{}: \"{}\" is not defined", place, target));
        return entry->second.owner;
    }

private:
    struct Entry {
        xmlNode* owner;
        std::string place;
    };

    std::map<std::string, Entry> entries;
};

// The parser goes on after a fault, and what it reports later only follows from the first.
void KeepFirstFault(void* parser, auto* error) {
    // The constructor puts the address of its string in _private. Warnings do not count as faults.
    auto& fault = *static_cast<std::string*>(static_cast<xmlParserCtxt*>(parser)->_private);
    if (!fault.empty() || error->level < XML_ERR_ERROR)
        return;
    const std::string_view message = error->message;
    fault = fmt::format("{}: {}", error->line, message.substr(0, message.find('\n')));
}

} // namespace

struct SvgDocument::Tree {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document{nullptr, xmlFreeDoc};

    xmlNode* Root() const { return xmlDocGetRootElement(document.get()); }
};

SvgDocument::SvgDocument(std::string_view text, const std::string& file)
    : tree(std::make_unique<Tree>()) {
    // Declared before `release`, so that it outlives the parser that points to it.
    std::string fault;
    xmlParserCtxt* parser = xmlNewParserCtxt();
    const ScopeExit release([parser] { xmlFreeParserCtxt(parser); });
    parser->_private = &fault;
    parser->sax->serror = KeepFirstFault;
    tree->document.reset(xmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()),
                                           nullptr, nullptr, XML_PARSE_NONET));
    // The parser can return a tree in spite of an error, so both are tested. A fault already
    // starts with its line, as in "7: message".
    if (!tree->document || !fault.empty())
        throw FormatError(fmt::format("{}:{}", file, fault.empty() ? "1: not XML" : fault));
    // PlaceOf reads this name. libxml2 has to allocate it, because xmlFreeDoc frees it with the
    // tree.
    tree->document->name = xmlMemStrdup(file.c_str());
}

// Defaulted here, where Tree is complete, as unique_ptr needs that to delete it. A moved-from
// document has no tree left to call methods on.
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

std::string SvgDocument::Place() const {
    return PlaceOf(tree->Root());
}

std::vector<SvgAttribute> SvgDocument::RootAttributes() const {
    return AttributesOf(tree->Root());
}

void SvgDocument::SetRootAttribute(const std::string& name, const std::string& value) {
    xmlSetProp(tree->Root(), ToXml(name.c_str()), ToXml(value.c_str()));
}

void SvgDocument::ImportDefinitions(std::span<const SvgDocument> libraries) {
    xmlNode* root = tree->Root();
    Definitions definitions;
    for (const SvgDocument& library : libraries)
        for (xmlNode* element = xmlFirstElementChild(library.tree->Root()); element;
             element = xmlNextElementSibling(element))
            definitions.Add(element);
    // The document's own ids lead to its root, which is already on the list below, so they bring
    // in nothing.
    definitions.Add(root);

    std::vector<xmlNode*> needed{root};
    // Goes by index because the list grows during the walk: a gradient found from the root gets
    // its own turn, and so does what it refers to. An element is listed once, so circular
    // references end.
    for (std::size_t i = 0; i < needed.size(); ++i)
        ForEachAttribute(needed[i], [&](const SvgAttribute& attribute) {
            for (const std::string& target : TargetsOf(attribute)) {
                xmlNode* owner = definitions.OwnerOf(target, attribute.place);
                if (std::ranges::find(needed, owner) == needed.end())
                    needed.push_back(owner);
            }
        });

    xmlNode* imported = xmlNewChild(root, root->ns, ToXml("defs"), nullptr);
    // The root is skipped. The copies are deep and leave the libraries unchanged. They are made
    // after the search, so its faults name the library's own file.
    for (xmlNode* element : std::span(needed).subspan(1))
        xmlAddChild(imported, xmlDocCopyNode(element, root->doc, 1));
}

std::string SvgDocument::ToString() const {
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(tree->document.get(), &text, &size);
    // Captures `text` by value, so it must follow the dump that sets it. The returned string is
    // built before the release.
    const ScopeExit release([text] { xmlFree(text); });
    return FromXml(text);
}

} // namespace Kovalt::Art
