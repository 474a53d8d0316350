/*
 * Describes the authored properties of a text for a field table, so that label types can share one
 * list. Format and look are records with one setter each; their members are exposed one by one
 * through adapters that read the record, change one member and set it whole. All writes thus pass
 * through the model's setters.
 */
#pragma once

#include "engine/scene/field_table.h"
#include "engine/text/text_model.h"

namespace Kovalt::inline Engine {

inline EnumNameList<TextAlignment> EnumNames(TextAlignment) {
    using enum TextAlignment;
    return {{"top left", TopLeft},        {"top", Top},
            {"top right", TopRight},      {"left", Left},
            {"center", Center},           {"right", Right},
            {"bottom left", BottomLeft},  {"bottom", Bottom},
            {"bottom right", BottomRight}};
}

// Declares the authored members that every label has.
template <std::derived_from<TextModel> T>
void DescribeText(FieldTable<T>& table) {
    // One field of a record that is read and set as a whole.
    const auto part = [&](const char* name, auto get, auto set, auto member) {
        // The lambdas capture by value, so they stay valid if the table calls them after this
        // function has returned.
        table.Property(
            name, [=](const TextModel& model) { return (model.*get)().*member; },
            [=](TextModel& model, auto value) {
                // Setting "size" copies the current format, changes that member and leaves minSize
                // and the others as they were.
                auto record = (model.*get)();
                record.*member = value;
                (model.*set)(record);
            });
    };
    const auto format = [&](const char* name, auto member) {
        part(name, &TextModel::Format, &TextModel::SetFormat, member);
    };
    const auto look = [&](const char* name, auto member) {
        part(name, &TextModel::Look, &TextModel::SetLook, member);
    };

    table.Property("text", &TextModel::Text, &TextModel::SetText);
    table.Property("richText", &TextModel::IsRichText, &TextModel::SetRichText);
    table.Property("font", &TextModel::TextFont, &TextModel::SetTextFont);
    format("size", &TextFormat::size);
    format("minSize", &TextFormat::minSize);
    format("lineSpacing", &TextFormat::lineSpacing);
    format("align", &TextFormat::alignment);
    format("wrap", &TextFormat::wrap);
    look("sheen", &TextLook::sheen);
    look("outline", &TextLook::outline);
    look("outlineColor", &TextLook::outlineColor);
    look("shadow", &TextLook::shadow);
    look("shadowColor", &TextLook::shadowColor);
}

} // namespace Kovalt::inline Engine
