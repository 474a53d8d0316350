#include "framework/labels/label_text_provider_behaviour.h"

#include "engine/scene/field_table.h"
#include "engine/text/text_model.h"

namespace Kovalt {

void LabelTextProviderBehaviour::Describe(FieldTable<LabelTextProviderBehaviour>& table) {
    table.Field("label", &LabelTextProviderBehaviour::label);
}

void LabelTextProviderBehaviour::SetText(std::string text) {
    if (Cached(label))
        label->SetText(std::move(text));
    isDirty = false;
}

void LabelTextProviderBehaviour::Update() {
    // Cleared first, so that a text which cannot be made is not tried in every frame.
    if (std::exchange(isDirty, false))
        Refresh();
}

} // namespace Kovalt
