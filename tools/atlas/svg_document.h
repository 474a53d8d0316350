#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::Art {

// An attribute of a root element, with the "file:line" that it was written at.
struct SvgAttribute {
    std::string name;
    std::string value;
    std::string place;
};

// A parsed SVG file. Every fault raises a FormatError that starts with its file and line.
class SvgDocument {
public:
    SvgDocument(std::string_view text, const std::string& file);
    SvgDocument(SvgDocument&&) noexcept;
    ~SvgDocument();

    // The "file:line" of the root element.
    std::string Place() const;

    std::vector<SvgAttribute> RootAttributes() const;
    void SetRootAttribute(const std::string& name, const std::string& value);

    // Copies in the top-level elements of `libraries` that this document refers to, directly or
    // through one another. A reference to nothing and an id that is defined twice are faults,
    // because the rasteriser would pass over both in silence.
    void ImportDefinitions(std::span<const SvgDocument> libraries);

    std::string ToString() const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree;
};

} // namespace Kovalt::Art
