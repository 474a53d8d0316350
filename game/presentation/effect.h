#pragma once

#include "game/board/level_content.h"
#include "game/presentation/effect_callback.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Spaces {

class Space;

} // namespace Kovalt::inline Spaces

namespace KMatchThree::inline Core {

using namespace Kovalt;

class EffectBody;
class Field;

// A short-lived board content that shows one named body at a point and lets the logic providers
// of that body run it. It ends by itself once every provider has ended, and its body goes back to
// the pool, so the emitters need never look after it.
class Effect final : public LevelContent {
public:
    // Made on the first use: every overload without callbacks hands out this one.
    static const std::shared_ptr<const EffectCallbacks>& EmptyCallbacks();

    // An effect in no space yet, or null when the name is empty or no template of that name is an
    // effect body.
    static std::shared_ptr<Effect> Emit(const std::string& bodyName, Vector2 position,
                                        EffectCallbacks callbacks);
    // These add it, so that by their return its body exists and its providers have taken their
    // first steps; it dies in a later frame at the earliest.
    static std::shared_ptr<Effect> Emit(Field& field, const std::string& bodyName, Vector2 position,
                                        EffectCallbacks callbacks);
    static std::shared_ptr<Effect> Emit(Field& field, const std::string& bodyName,
                                        Vector2 position);
    static std::shared_ptr<Effect> Emit(Space& space, const std::string& bodyName, Vector2 position,
                                        EffectCallbacks callbacks);

    const Type& GetContentBaseType() const override;
    const Type& BodyType() const override;

    // Fixed at emission; every provider of the effect reads the same list.
    const std::shared_ptr<const EffectCallbacks>& Callbacks() const { return callbacks; }
    // The body, when it is an effect body.
    Lease<EffectBody> GetEffectBody() const;

    void OnAddToSpace(Space& space) override;

private:
    // The providers' routines side by side, made at its first step; then the kill.
    static Routine Living(std::shared_ptr<Effect> effect, Lease<EffectBody> body,
                          std::shared_ptr<LiveContext> context);

    std::shared_ptr<const EffectCallbacks> callbacks = EmptyCallbacks();
};

} // namespace KMatchThree::inline Core
