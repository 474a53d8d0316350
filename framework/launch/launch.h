#pragma once

#include "base/utilities/routine.h"

#include <limits>
#include <string>

namespace Kovalt::inline Utilities {

// Takes part in the launch before and after all of its steps. One instance is made of every
// registered class that derives from it.
class OnLaunchModifier {
public:
    virtual ~OnLaunchModifier() = default;

    virtual void BeforeSceneLoaded() = 0;
    virtual Routine PreLoad() = 0;
    virtual Routine PostLoad() = 0;
};

// The launch sequence: the modifiers' pre-load routines, the steps, the post-load routines.
namespace OnLaunchAttribute {

inline constexpr int firstOrder = std::numeric_limits<int>::min();
inline constexpr int lastOrder = std::numeric_limits<int>::max();

// Steps run by ascending order, and those of one order as they were added. `name` is the
// "Namespace.Class:Method" of the launch report. A step that throws ends the launch; a routine is
// waited for, and what it throws ends only itself.
void AddStep(int order, std::string name, void (*step)());
void AddStep(int order, std::string name, Routine (*step)());

// The application calls these two, before and after it loads the first scene.
void PreLaunch();
void Launch();
Routine Launching();

} // namespace OnLaunchAttribute

void RegisterLaunch();

} // namespace Kovalt::inline Utilities
