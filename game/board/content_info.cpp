/*
 * Ties a use of a catalogue item to design variables that may not exist yet. The optional list
 * stays unset until Variables() asks the prototype for defaults, and both GetVariable and
 * Deserialize go through that call. Serialize reads the list directly, so saving creates nothing.
 */
#include "game/board/content_info.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "game/board/level_content.h"

namespace KMatchThree::inline Core {

ContentInfo::ContentInfo(std::shared_ptr<const LevelContent> reference)
    : reference(std::move(reference)) {
    if (this->reference)
        baseType = &this->reference->GetContentBaseType();
}

ContentInfo::ContentInfo(std::shared_ptr<const LevelContent> reference,
                         std::vector<Variable> variables)
    : ContentInfo(std::move(reference)) {
    // A list handed in counts as made, even an empty one, so Variables() returns it and does not
    // ask the prototype for defaults.
    this->variables = std::move(variables);
}

std::string ContentInfo::ID() const {
    return reference ? reference->ID() : std::string();
}

const std::vector<ContentInfo::Variable>& ContentInfo::Variables() {
    if (!variables)
        variables = reference ? reference->EmitVariables() : std::vector<Variable>();
    return *variables;
}

void ContentInfo::Serialize(Writer& writer) const {
    if (reference)
        writer.Write("ID", reference->ID());
    else
        writer.Write("ID", nullptr);
    if (variables)
        for (const Variable& variable : *variables)
            if (variable)
                variable->Serialize(writer);
}

void ContentInfo::Deserialize(const Reader& reader) {
    const auto id = reader.Read<std::string>("ID");
    // An empty ID names nothing, or a reference to a missing item would come back as whatever
    // catalogue item has no ID.
    reference = id.empty() ? nullptr : LevelContent::GetStorage().GetItemByID(id);
    if (!reference)
        return;
    baseType = &reference->GetContentBaseType();
    // The record does not say which kinds it holds, so the prototype's defaults are made first and
    // each then picks out its own keys.
    for (const Variable& variable : Variables())
        if (variable)
            variable->Deserialize(reader);
}

} // namespace KMatchThree::inline Core
