#pragma once

#include "base/utilities/routine.h"
#include "game/board/item_color.h"
#include "game/board/level_content.h"

namespace KMatchThree::inline Core {

// Orders the base kinds of slot content within a slot and a slot description: blocks 0, chips 1,
// slot modifiers 3, chip generators 5. Subclasses inherit the mark of their base kind.
struct BaseContentOrderAttribute : Attribute {
    explicit BaseContentOrderAttribute(int order) : order(order) {}

    int order;
};

// A content that hits can destroy.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;

    // Its own destruction animation.
    virtual Routine Destroying() = 0;
    virtual void MarkAsDestroyed() = 0;
    virtual int ScoreReward() const = 0;
    virtual void SetScoreReward(int value) = 0;
    // Whether its destruction has begun.
    virtual bool IsDestroying() const = 0;
    virtual const std::string& DestroyingEffect() const = 0;
    virtual void SetDestroyingEffect(std::string value) = 0;
};

// A content that loses one layer to each hit before the last one destroys it.
class ILayered : public IDestroyable {
public:
    virtual int LayersCount() const = 0;
    virtual void SetLayersCount(int value) = 0;
    // The layers left.
    virtual int Layer() const = 0;
    virtual void SetLayer(int value) = 0;
    virtual int LayerScoreReward() const = 0;
    virtual void SetLayerScoreReward(int value) = 0;
    virtual const std::string& LayerDownEffect() const = 0;
    virtual void SetLayerDownEffect(std::string value) = 0;
    // After a layer has gone.
    virtual void OnChangeLayer(int layer) = 0;
};

// A content with a colour of the palette. A slot content that is one answers with its own
// ColorInfo.
class IColored {
public:
    virtual ~IColored() = default;

    virtual ItemColorInfo ColorInfo() const = 0;
    virtual void SetColorInfo(ItemColorInfo value) = 0;
};

// The base of everything that lies in a slot: blocks, chips, slot modifiers and chip generators.
// A level's slot descriptions file its references by the base kind that GetContentBaseType names.
class SlotContent : public LevelContent {
public:
    // Whether a slot holds at most one content of its base kind.
    virtual bool IsUniqueContent() const = 0;

    // The palette colour, which counts for coloured contents only.
    virtual ItemColorInfo ColorInfo() const { return colorInfo; }
    virtual void SetColorInfo(ItemColorInfo value) { colorInfo = value; }

    // Those of its base, then a colour for a coloured content, then layers for a layered one.
    std::vector<const Type*> GetVariblesTypes() const override;
    // A colour sets its colour, and layers set the layers it has left.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

protected:
    SlotContent() = default;

private:
    ItemColorInfo colorInfo;
};

} // namespace KMatchThree::inline Core
