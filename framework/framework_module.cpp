#include "framework/framework_module.h"

#include "framework/launch/launch.h"

namespace Kovalt {
namespace {

// Steps of one order run as they are listed here, and before the game's of that order.
void RegisterLaunchSteps() {}

} // namespace

CodeModule& FrameworkModule() {
    return ClassRegistry::Instance().Module(
        {.name = "Framework", .order = 20, .uses = {"Base", "Engine"}});
}

void RegisterFramework() {
    RegisterLaunch();
    RegisterLaunchSteps();
}

} // namespace Kovalt
