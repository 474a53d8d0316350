/*
 * Opens one font file in FreeType and HarfBuzz and converts their font units to em. Shape turns
 * text into glyph ids with advances and offsets; Contours turns such an id into straight edges by
 * way of Flattener. The constructor must set up both libraries and the scale first, and the font's
 * bytes stay in Faces because both libraries keep reading them.
 */
#include "engine/text/font.h"

#include "engine/assets/asset_library.h"
#include "engine/core/errors.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <glm/geometric.hpp>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Kovalt::inline Engine {
namespace {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

// The release function is part of the type, so an owner needs only the pointer. A null pointer is
// not released.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

// Turns the lines and curves of a glyph into straight edges.
class Flattener {
public:
    Flattener(float emPerUnit, float tolerance) : emPerUnit(emPerUnit), tolerance(tolerance) {}

    // FreeType calls the static steps with this object as their user pointer, and a nonzero result
    // means failure. The edges are moved out, so one Flattener serves one outline.
    std::vector<ContourEdge> Flatten(FT_Outline& outline) {
        const FT_Outline_Funcs steps{
            .move_to = Move, .line_to = Line, .conic_to = Quadratic, .cubic_to = Cubic};
        if (FT_Outline_Decompose(&outline, &steps, this))
            return {};
        return std::move(edges);
    }

private:
    using Point = const FT_Vector*;

    static int Move(Point to, void* user) {
        // Starts a new contour without drawing an edge. FreeType closes each contour back to its
        // start, so the edges form loops.
        auto& self = *static_cast<Flattener*>(user);
        self.pen = self.InEm(to);
        return 0;
    }

    static int Line(Point to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.LineTo(self.InEm(to));
        return 0;
    }

    static int Quadratic(Point control, Point to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        const Vector2 pull = 2.f * self.InEm(control);
        const Vector2 end = self.InEm(to);
        // Raises the quadratic to the cubic that draws the same curve, with each control two
        // thirds of the way to the old one. From 0 over 3 to 6, the controls become 2 and 4.
        self.CurveTo((self.pen + pull) / 3.f, (end + pull) / 3.f, end);
        return 0;
    }

    static int Cubic(Point first, Point second, Point to, void* user) {
        auto& self = *static_cast<Flattener*>(user);
        self.CurveTo(self.InEm(first), self.InEm(second), self.InEm(to));
        return 0;
    }

    Vector2 InEm(Point point) const { return Vector2(point->x, point->y) * emPerUnit; }

    void LineTo(Vector2 to) {
        // Edges without length are left out, such as a closing line when the contour already ends
        // at its start.
        if (to != pen)
            edges.push_back({pen, to});
        pen = to;
    }

    void CurveTo(Vector2 b, Vector2 c, Vector2 d) {
        const Vector2 a = pen;
        // n equal steps stray from a cubic by at most 3/4 of its largest second difference / n².
        const float bend = std::max(glm::length(a - 2.f * b + c), glm::length(b - 2.f * c + d));
        // A bend of .12 em at a tolerance of .001 gives the root of 90, about 9.5, and so 10
        // steps. A straight, evenly spaced curve gets one step, and the cap allows 65 at most.
        const int steps = static_cast<int>(std::min(64.f, std::sqrt(.75f * bend / tolerance))) + 1;
        for (int step = 1; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            const float s = 1 - t;
            LineTo(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
        }
        // The end is passed as given, not computed, so rounding cannot open a gap between this
        // curve and the next.
        LineTo(d);
    }

    float emPerUnit;
    float tolerance;
    Vector2 pen;
    std::vector<ContourEdge> edges;
};

hb_feature_t Switch(hb_tag_t feature, bool on) {
    return {feature, on, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

} // namespace

// One file as both libraries see it: FreeType gives the contours, HarfBuzz the spacing.
struct Font::Faces {
    // Both read from these bytes for as long as they live.
    std::string bytes;
    // Members are destroyed from the last to the first: the face has to go before its library, and
    // both before the bytes.
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    Owned<FT_FaceRec, FT_Done_Face> outlines;
    Owned<hb_font_t, hb_font_destroy> shaper;
    float emPerUnit = 0;
    GlyphId substitute = 0;
};

Font::Font(std::string bytes) : faces(std::make_unique<Faces>(std::move(bytes))) {
    const std::string& file = faces->bytes;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        throw Error("FreeType could not be started");
    faces->library.reset(library);

    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(
        library, reinterpret_cast<const FT_Byte*>(file.data()), std::ssize(file), 0, &face);
    // Taken over before the checks, so a face that opened but is then refused is released when the
    // constructor throws.
    faces->outlines.reset(face);
    if (error || !FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        throw FormatError("The file is not a scalable OpenType or TrueType font");
    faces->emPerUnit = 1.f / face->units_per_EM;
    // This is 0, the font's own missing glyph, if it has no question mark.
    faces->substitute = FT_Get_Char_Index(face, '?');

    // HarfBuzz counts references: the font holds the face and the face holds the blob, so these
    // local owners can let go at the end of the constructor.
    const Owned<hb_blob_t, hb_blob_destroy> blob(
        hb_blob_create(file.data(), file.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    faces->shaper.reset(hb_font_create(tables.get()));

    // Measured, because the height that a font declares is often missing or wrong.
    if (FT_Get_Char_Index(face, 'H') && !FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE))
        capHeight = std::clamp(face->glyph->metrics.horiBearingY * faces->emPerUnit, .1f, 1.f);
}

Font::~Font() = default;

std::shared_ptr<const Font> Font::Default() {
    return AssetLibrary::Instance().Find<Font>("Regular");
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text, Kerning kerning) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
    // The index goes in as the cluster number, which HarfBuzz carries through shaping. That is how
    // each glyph finds its character again below.
    for (std::size_t index = 0; index < text.size(); ++index)
        hb_buffer_add(buffer.get(), text[index], index);
    // Nothing is left to be guessed, because HarfBuzz would ask the locale.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    // A character that the font lacks is shaped as the substitute, so it still takes up room in
    // the line.
    hb_buffer_set_not_found_glyph(buffer.get(), faces->substitute);

    const std::array features{Switch(HB_TAG('k', 'e', 'r', 'n'), kerning == Kerning::On),
                              Switch(HB_TAG('l', 'i', 'g', 'a'), false)};
    hb_shape(faces->shaper.get(), buffer.get(), features.data(), features.size());

    unsigned count = 0;
    const hb_glyph_info_t* const chosen = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* const placed = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned index = 0; index < count; ++index) {
        // A new HarfBuzz font is scaled to its units per em, so positions come in font units: an
        // advance of 500 in a font of 1000 units becomes .5 em.
        const hb_glyph_position_t& place = placed[index];
        glyphs[index] = {.id = chosen[index].codepoint,
                         .character = chosen[index].cluster,
                         .advance = place.x_advance * faces->emPerUnit,
                         .offset = Vector2(place.x_offset, place.y_offset) * faces->emPerUnit};
    }
    return glyphs;
}

std::vector<ContourEdge> Font::Contours(GlyphId glyph, float tolerance) const {
    FT_Face face = faces->outlines.get();
    // Loading overwrites the face's single glyph slot, so the outline is flattened before anything
    // else is loaded. A glyph that fails to load or is not an outline gives no edges.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    return Flattener(faces->emPerUnit, tolerance).Flatten(face->glyph->outline);
}

} // namespace Kovalt::inline Engine
