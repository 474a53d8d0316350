#include "game/presentation/effect_body.h"

#include "base/utilities/type_discovery.h"
#include "engine/core/global.h"
#include "engine/scene/field_table.h"
#include "game/board/level_content.h"

namespace KMatchThree::inline Core {

namespace {

// One instance of each provider class, made with the first body that asks.
struct LogicProviders {
    LogicProviders() {
        // The classes come in the order of their registration, which is the order in which the
        // providers of one body run.
        for (const Type* type : Utils::FindInheritorTypes<IEffectLogicProvider>(true, true))
            if (!type->IsAbstract() && type->CanCreate())
                all.push_back(type->Create<IEffectLogicProvider>());
    }

    std::vector<std::shared_ptr<const IEffectLogicProvider>> all;
};

} // namespace

const std::vector<std::shared_ptr<const IEffectLogicProvider>>& EffectBody::AllLogicProviders() {
    return Global<LogicProviders>().all;
}

const std::vector<std::shared_ptr<const IEffectLogicProvider>>&
EffectBody::GetLogicProviders() const {
    if (!std::exchange(providersChosen, true))
        for (const auto& provider : AllLogicProviders())
            if (provider->IsSuitable(*this))
                logicProviders.push_back(provider);
    return logicProviders;
}

void AnimationEvent::Describe(FieldTable<AnimationEvent>& table) {
    table.Field("emit", &AnimationEvent::emit);
    table.Method<int>("EmitAnimationEvent", &AnimationEvent::EmitAnimationEvent);
    table.Method<float>("Vibrate", &AnimationEvent::Vibrate);
}

void AnimationEvent::EmitAnimationEvent(int index) const {
    if (index < 0 || index >= std::ssize(emit))
        return;
    emit[static_cast<std::size_t>(index)].Raise();
}

void AnimationEvent::Vibrate(float power) const {
    LevelContent::VibrateWithPower(power);
}

} // namespace KMatchThree::inline Core
