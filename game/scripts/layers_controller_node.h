#pragma once

#include "base/serialization/serializable.h"
#include "game/scripts/level_script_node.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class Field;
class Slots;

// Changes which slot layers of the level are on the board while the level runs: it shows the
// slots of a layer, hides them, or keeps only one layer, with the slot area animating in and out.
// Hidden slots keep their contents and come back as they were.
class LayersControllerNode final : public ActionNode {
public:
    enum class LayerState : int {
        // The layer's slots that are not on the board come onto it.
        Show = 0,
        // The layer's slots that are on the board leave it.
        Hide = 1,
        // Every slot outside the layer leaves, and the layer's slots that are missing come.
        OnlyThis = 2,
    };

    // One change: what to do with which layer.
    class LayerAction final : public ISerializable {
    public:
        // "ID", then "state".
        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        std::string layerID;
        LayerState state = LayerState::Show;
    };

    // "layers" after the node's own entries; reading replaces the list.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Applied in list order, each to what the earlier ones planned.
    std::vector<std::shared_ptr<LayerAction>> layers;

protected:
    Routine Logic(Values args) override;

private:
    // Plans the actions on the board as it stands, moves the slots between the shown and the
    // hidden ones, and gives the routines that animate the change.
    std::vector<Routine> Apply(Field& board, Slots& slots) const;
};

} // namespace KMatchThree::inline Core
