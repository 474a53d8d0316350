#include "framework/user_path/user_path_state.h"

#include "framework/routines/coroutine_extensions.h"
#include "framework/user_path/user_path.h"

namespace Kovalt::Core {

UserPath* UserPathState::Path() const {
    return dynamic_cast<UserPath*>(System());
}

void UserPathState::Start() {
    Run(Running());
}

Routine UserPathState::Running() {
    OnStart();
    // Yielding the logic would cost a pass, even where it has nothing to wait for.
    for (const Routine logic = Logic(); logic && logic.Step();)
        co_yield logic.Current();
    OnEnd();
}

void UserPathFilter::OnPortPushed(const Port& /*sourcePort*/, const Port& targetPort,
                                  const Values& /*args*/) {
    if (targetPort == inputPort)
        Start();
}

Node::Values UserPathValueProvider::OnPortPulled(const Port& /*sourcePort*/,
                                                 const Port& targetPort) {
    Values answer;
    if (targetPort == outputPort)
        if (std::any value = TryGetValue(); value.has_value())
            answer.push_back(std::move(value));
    return answer;
}

} // namespace Kovalt::Core
