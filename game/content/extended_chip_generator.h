#pragma once

#include "base/serialization/serializable.h"
#include "engine/core/event.h"
#include "game/board/content_info.h"
#include "game/content/chip_generator.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

// A generator that chooses each new chip from the weighted cases of its level's design, such as
// mostly plain fruit with a bomb now and then. The board's limiters leave out the cases of a kind
// whose cap is reached. Its body shows the special chips it can make, and turns toward the side its
// chips fall to.
class ExtendedChipGenerator final : public ChipGenerator {
public:
    // One chip that the generator may make, and how often against the others.
    class ECGCase final : public ISerializable {
    public:
        // "info" first, then "weight"; whether it is enabled is worked out anew at each choice.
        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        float weight = 1;
        std::shared_ptr<ContentInfo> info;
        bool enabled = true;
    };

    using Cases = std::vector<std::shared_ptr<ECGCase>>;

    // Enables the cases that every limiter of the board allows and draws one of them by weight from
    // the generator's stream; null when no weight is left.
    std::shared_ptr<ContentInfo> GetNextChipInfo() override;
    // The enabled case that a draw of r in [0, total) lands on: each subtracts its weight, and the
    // first that leaves r at 0 or below wins. A case of weight 0 wins only at an r of exactly 0.
    std::shared_ptr<ContentInfo> PickCase(float r) const;

    // The usual body, with the special chips among the cases shown as small icons along the bottom
    // of its "Icons" child, heaviest first. No body when it makes none of them.
    Handle<SpaceObject> EmitBody() override;
    // Also follows its slot's falls, so that the body faces where the chips go.
    void OnChangeSlot() override;

    std::vector<const Type*> GetVariblesTypes() const override;
    // The cases become the design variable's own list.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    std::shared_ptr<Cases> cases = std::make_shared<Cases>();

private:
    // 0 while chips fall down, the angle of the first side with a target less 270 otherwise.
    void FollowFalls();

    Subscription falls;
};

// The cases of an extended generator, as a level designs them: "ECGCases", a list of case records.
class ECGCasesVariable final : public ContentInfoVariable {
public:
    void Serialize(Writer& writer) const override;
    // Replaces the list with what it reads.
    void Deserialize(const Reader& reader) override;

    ExtendedChipGenerator::Cases value;
};

} // namespace KMatchThree::inline Core
