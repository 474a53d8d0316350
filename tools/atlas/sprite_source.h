#pragma once

#include "tools/atlas/svg_document.h"

#include <array>

namespace Kovalt::Art {

// What the root element of a sprite's SVG says about it, in the terms that the engine reads.
struct SpriteFacts {
    int width = 0;
    int height = 0;
    double pixelsPerUnit = 1;
    // Parts of the size, from the bottom left.
    std::array<double, 2> pivot{.5, .5};
    // Left, bottom, right and top, in pixels.
    std::array<int, 4> border{};
    bool repeat = false;
    // The longest side that a page with this sprite on it may have.
    int pageLimit = 2048;

    bool operator==(const SpriteFacts&) const = default;
};

// Reads the facts of `sprite`. A root attribute that it lacks comes from the first of `defaults`
// that has it. Raises a FormatError that starts with the file and line of the bad attribute.
SpriteFacts ReadFacts(const SvgDocument& sprite, std::span<const SvgDocument> defaults = {});

// Makes `sprite` stand alone: gives it its defaults, its size in pixels and what it uses of
// `libraries`.
void Prepare(SvgDocument& sprite, std::span<const SvgDocument> defaults,
             std::span<const SvgDocument> libraries);

} // namespace Kovalt::Art
