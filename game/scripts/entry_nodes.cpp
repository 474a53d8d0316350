#include "game/scripts/entry_nodes.h"

#include "game/board/field.h"
#include "game/board/level_events.h"

namespace KMatchThree::inline Core {

void OnLaunchNode::OnLauch() {
    Push(outputPort);
}

void OnFieldStartNode::RegisterEvent(const std::shared_ptr<Field>& field) {
    // The handler stays for as long as the board's events, and links neither way.
    const std::weak_ptr<Node> self = weak_from_this();
    const std::weak_ptr<Field> board = field;
    field->Events()
        ->onLevelStart
        .Subscribe(self,
                   [self, board] {
                       const auto node = std::static_pointer_cast<OnFieldStartNode>(self.lock());
                       if (const auto started = board.lock(); node && Exists(started))
                           node->Push(node->outputPort, WithField(started));
                   })
        .Detach();
}

} // namespace KMatchThree::inline Core
