/*
 * Binds a track's name to a field when the clip is read, so that playing needs no lookup by name.
 * The constructor splits the name at its dots, finds the class and the field, and reads the keys
 * either as whole values or as numbers for one channel. Apply then writes to the holder that
 * HolderOn finds, in the way the kind of keys demands.
 */
#include "engine/animation/clip_track.h"

#include "engine/scene/component_class.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

// Takes what stands before the first dot off `text`.
std::string TakeWord(std::string_view& text) {
    const std::string word(text.substr(0, text.find('.')));
    // From `Class.field.x` this takes `Class` and leaves `field.x`. Without a dot the word is the
    // whole text, and the minimum keeps the extra 1 for the dot from running past the end.
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

} // namespace

ClipTrack::ClipTrack(const DataNode& name, const DataNode& authoredKeys) : name(name) {
    std::string_view rest = name.Text();
    if (ComponentClass::IsSpeltAsClass(rest))
        componentClass = &ComponentClass::Resolve(name.WithText(TakeWord(rest)));

    const std::string fieldName = TakeWord(rest);
    const MemberList& members =
        componentClass ? componentClass->Members() : MembersOf<SceneObject>();
    // Must be set before ChannelIndex and the reader of the keys below, which both use it.
    field = members.FindField(fieldName);
    if (!field)
        name.Fail(fmt::format("{} has no field '{}'",
                              componentClass ? componentClass->ClassType().Name() : "An object",
                              fieldName));

    // Whatever follows the field's name can only be a channel.
    if (rest.empty()) {
        keys = Keyframes<std::any>(authoredKeys,
                                   [&](const DataNode& value) { return field->ReadKey(value); });
    } else {
        channel = ChannelIndex(rest);
        keys = AnimationCurve::Read(authoredKeys);
    }
}

float ClipTrack::EndTime() const {
    return std::visit([](const auto& own) { return own.EndTime(); }, keys);
}

SceneElement* ClipTrack::HolderOn(SceneObject& object) const {
    if (componentClass)
        return componentClass->FindOn(object);
    return &object;
}

void ClipTrack::Apply(SceneElement& holder, float time) const {
    if (const auto* const curve = std::get_if<AnimationCurve>(&keys)) {
        field->SetChannel(&holder, channel, curve->Evaluate(time));
    } else {
        const auto [from, to, fraction] = std::get<Keyframes<std::any>>(keys).SpanAt(time);
        field->Blend(&holder, from, to, fraction);
    }
}

int ClipTrack::ChannelIndex(std::string_view letter) const {
    const std::size_t index = field->Channels().find(letter);
    // The size is tested too, because a search would also find `xy` within `xyz`, and empty text
    // at 0. With the channels `xyz`, the letter `y` gives 1.
    if (letter.size() != 1 || index == std::string_view::npos)
        name.Fail(fmt::format("The field '{}' has no channel '{}'", field->name, letter));
    return static_cast<int>(index);
}

} // namespace Kovalt::inline Engine
