#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/int2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kovalt::inline Engine {

class Type;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

class LevelContent;

// One design value that a level gives one use of a catalogue item, such as a colour or a count.
// It writes its keys flat into the record of the reference that holds it, so the kinds that one
// content class accepts have keys of their own.
class ContentInfoVariable : public virtual ISerializable {};

// A design variable that holds cells, and follows when an editor moves or deletes a slot.
class IFieldSensitiveVariable {
public:
    virtual ~IFieldSensitiveVariable() = default;

    virtual void MoveSlot(int2 from, int2 to) = 0;
    virtual void RemoveSlot(int2 from) = 0;
};

// A use of a catalogue item in level data: the prototype, named by its ID, with the design
// variables of this use. It holds one variable of each kind that the prototype's class accepts.
class ContentInfo final : public ISerializable {
public:
    using Variable = std::shared_ptr<ContentInfoVariable>;

    ContentInfo() = default;
    // The variables are made when they are first asked for.
    explicit ContentInfo(std::shared_ptr<const LevelContent> reference);
    ContentInfo(std::shared_ptr<const LevelContent> reference, std::vector<Variable> variables);

    // The catalogue item, which nobody changes through this reference.
    const std::shared_ptr<const LevelContent>& Reference() const { return reference; }
    // The prototype's content base type, or null without a reference.
    const Type* BaseType() const { return baseType; }
    // Empty without a reference.
    std::string ID() const;

    // One new default variable of every kind that the prototype accepts, made on the first call.
    const std::vector<Variable>& Variables();
    // Those made so far, or none.
    const std::optional<std::vector<Variable>>& ExistingVariables() const { return variables; }

    // The first variable that is a T, or null.
    template <class T>
    std::shared_ptr<T> GetVariable() {
        for (const Variable& variable : Variables())
            if (auto match = std::dynamic_pointer_cast<T>(variable))
                return match;
        return nullptr;
    }

    // "ID", then the keys of the variables, but only of those that exist.
    void Serialize(Writer& writer) const override;
    // A reference that the catalogue lacks reads no variables.
    void Deserialize(const Reader& reader) override;

private:
    std::shared_ptr<const LevelContent> reference;
    const Type* baseType = nullptr;
    std::optional<std::vector<Variable>> variables;
};

} // namespace KMatchThree::inline Core
