/*
 * Plays the clips of a coat as it loses layers and breaks, and turns a design's text into the
 * words that HasTag looks through. A design replaces the earlier words as a whole.
 */
#include "game/content/slot_modifier.h"

#include "engine/core/utf8.h"
#include "game/board/design_variables.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {

const Type& SlotModifier::GetContentBaseType() const {
    return TypeOf<SlotModifier>();
}

void SimpleModifier::OnChangeLayer(int /*layer*/) {
    if (const auto& animator = Animator())
        animator->PlayClip("LayerDown");
}

Routine SimpleModifier::Destroying() {
    if (const auto animator = Animator())
        co_yield animator->PlayClipAndWait("Destroying");
}

bool SlotTag::HasTag(std::string_view tag) const {
    return tags && std::ranges::find(*tags, tag) != tags->end();
}

std::vector<const Type*> SlotTag::GetVariblesTypes() const {
    auto types = SlotModifier::GetVariblesTypes();
    types.push_back(&TypeOf<TagsVariable>());
    return types;
}

void SlotTag::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    SlotModifier::SetupVariable(variable);
    const auto* const design = dynamic_cast<const TagsVariable*>(variable.get());
    if (!design)
        return;
    std::vector<std::string> words;
    const std::string_view text = design->tags;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find_first_of(tagSeparators, start);
        // For the last word end is npos, and the huge count makes substr take the rest of the
        // text. The text "a; b," gives "a", "b" and an empty word, since start may equal the
        // text's length.
        words.emplace_back(Utf8::Trim(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    tags = std::move(words);
}

} // namespace KMatchThree::inline Core
