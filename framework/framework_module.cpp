#include "framework/framework_module.h"

#include "framework/animation/register_content_animation.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/object_tag.h"
#include "framework/behaviours/register_behaviours.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/bodies/register_bodies.h"
#include "framework/labels/reference_values.h"
#include "framework/labels/ui_refresh.h"
#include "framework/launch/launch.h"

namespace Kovalt {
namespace {

// Steps of one order run as they are listed here, and before the game's of that order.
void RegisterLaunchSteps() {
    using OnLaunchAttribute::AddStep;
    AddStep(-1000, "Kovalt.UI.ReferenceValues:Initialize", ReferenceValues::Initialize);
    AddStep(Behaviour::initializationOrder, "Kovalt.Behaviour:InitializeOnLoad",
            Behaviour::InitializeOnLoad);
    AddStep(-100, "Kovalt.Utilities.ObjectTag:Initialize", ObjectTag::Initialize);
    AddStep(-99, "Kovalt.UI.UIRefresh:OnLaunch", UIRefresh::OnLaunch);
    AddStep(0, "Kovalt.ContentManager.ContextedBehaviour:InitializeOnLoad",
            ContextedBehaviour::InitializeOnLoad);
}

} // namespace

CodeModule& FrameworkModule() {
    return ClassRegistry::Instance().Module(
        {.name = "Framework", .order = 20, .uses = {"Base", "Engine"}});
}

void RegisterFramework() {
    RegisterLaunch();
    RegisterBehaviours();
    RegisterBodies();
    RegisterContentAnimation();
    RegisterLaunchSteps();
}

} // namespace Kovalt
