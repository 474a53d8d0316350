/*
 * Puts the framework together: RegisterFramework calls the registration of one area after another,
 * then lists the launch steps, then adds the store and the features. The steps are only handed
 * over here, as an order, a name and a function, and run when the application launches. Two things
 * therefore decide what happens when: the order number of a step and, among equal numbers, the
 * place where it was added. Moving a line within one order changes the launch.
 */
#include "framework/framework_module.h"

#include "framework/adverts/adverts.h"
#include "framework/adverts/register_adverts.h"
#include "framework/animation/register_content_animation.h"
#include "framework/app/app.h"
#include "framework/app/register_app.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/object_tag.h"
#include "framework/behaviours/register_behaviours.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/bodies/register_bodies.h"
#include "framework/cameras/register_cameras.h"
#include "framework/cameras/set_ui_camera.h"
#include "framework/colors/register_colors.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/register_composed.h"
#include "framework/debug/register_debug.h"
#include "framework/device/register_device.h"
#include "framework/device/vibrator.h"
#include "framework/features/register_features.h"
#include "framework/integrations/analytic.h"
#include "framework/integrations/integration.h"
#include "framework/integrations/register_integrations.h"
#include "framework/jobs/job_system.h"
#include "framework/jobs/physics_jobs.h"
#include "framework/jobs/register_jobs.h"
#include "framework/labels/reference_values.h"
#include "framework/labels/register_labels.h"
#include "framework/labels/ui_refresh.h"
#include "framework/launch/launch.h"
#include "framework/localization/localization.h"
#include "framework/localization/register_localization.h"
#include "framework/nodes/register_nodes.h"
#include "framework/pages/page.h"
#include "framework/pages/register_pages.h"
#include "framework/scroll/register_scroll.h"
#include "framework/shapes/register_shapes.h"
#include "framework/sound/music_controller.h"
#include "framework/sound/register_sound.h"
#include "framework/spaces/register_spaces.h"
#include "framework/storage/property_storage.h"
#include "framework/storage/register_storage.h"
#include "framework/store/register_store.h"
#include "framework/user_path/register_user_path.h"
#include "framework/user_path/user_path.h"
#include "framework/widgets/register_widgets.h"

namespace Kovalt {
namespace {

// Steps of one order run as they are listed here, and before the game's of that order.
void RegisterLaunchSteps() {
    using namespace OnLaunchAttribute;
    // These four share firstOrder, so their place in the list matters: property storage, storage
    // and localization run before StartLaunch, and steps the game gives the same order come after
    // it.
    AddStep(firstOrder, "Kovalt.PropertyStorage:OnLaunch", PropertyStorage::OnLaunch);
    AddStep(firstOrder, "Kovalt.Storage:OnLaunch", StorageBase::OnLaunch);
    AddStep(firstOrder, "Kovalt.Localization:OnLaunch", Localization::OnLaunch);
    AddStep(firstOrder, "Kovalt.Core.App:StartLaunch", Core::App::StartLaunch);
    AddStep(-1000, "Kovalt.UI.ReferenceValues:Initialize", ReferenceValues::Initialize);
    // The place of this step and of the Behaviour step below comes from the constants of those
    // classes, not from where they stand in the list. A change to either constant moves the step
    // among the others.
    AddStep(Integration::initializeOrder, "Kovalt.Integrations.Integration:InitializeOnLoad",
            Integration::InitializeOnLoad);
    AddStep(Behaviour::initializationOrder, "Kovalt.Behaviour:InitializeOnLoad",
            Behaviour::InitializeOnLoad);
    AddStep(-100, "Kovalt.Utilities.ObjectTag:Initialize", ObjectTag::Initialize);
    // Equal orders again, so the camera step runs before the page step, and that before the
    // refresh step.
    AddStep(-99, "Kovalt.UI.SetUICamera:OnLaunch", SetUICamera::OnLaunch);
    AddStep(-99, "Kovalt.UI.Page:OnLaunch", Page::OnLaunch);
    AddStep(-99, "Kovalt.UI.UIRefresh:OnLaunch", UIRefresh::OnLaunch);
    AddStep(0, "Kovalt.Adverts:Initialize", Adverts::Initialize);
    // Order 0 is shared by six steps, and the job system comes before the two physics jobs only
    // because it is listed before them.
    AddStep(0, "Kovalt.Jobs.JobSystem:Initialize", JobSystem::Initialize);
    AddStep(0, "Kovalt.Jobs.Physics2DJob:Initialize", Physics2DJob::Initialize);
    AddStep(0, "Kovalt.Jobs.Physics3DJob:Initialize", Physics3DJob::Initialize);
    // This subscribes to Page::OnShow, so a page shown in an earlier step sends no page view
    // event.
    AddStep(0, "Kovalt.Analytics.Analytic:Initialize", Analytic::Initialize);
    AddStep(0, "Kovalt.ContentManager.ContextedBehaviour:InitializeOnLoad",
            ContextedBehaviour::InitializeOnLoad);
    AddStep(1, "Kovalt.Core.UserPath:Initialize", Core::UserPath::Initialize);
    AddStep(100, "Kovalt.ComposedPages.ComposedPage:PrepareElements",
            ComposedPages::ComposedPage::PrepareElements);
    AddStep(1000, "Kovalt.Vibrator:Start", Vibrator::Start);
    AddStep(1000, "Kovalt.Audio.MusicController:InitializeOnLoad",
            MusicController::InitializeOnLoad);
    // By the rule above, steps that the game adds with lastOrder still run after EndLaunch.
    AddStep(lastOrder, "Kovalt.Core.App:EndLaunch", Core::App::EndLaunch);
}

} // namespace

// Called whenever a registering function such as RegisterFeatures needs the module, so the same
// description is passed each time.
CodeModule& FrameworkModule() {
    return ClassRegistry::Instance().Module(
        {.name = "Framework", .order = 20, .uses = {"Base", "Engine"}});
}

void RegisterFramework() {
    RegisterLaunch();
    RegisterStorage();
    Core::RegisterApp();
    RegisterLocalization();
    RegisterSound();
    RegisterIntegrations();
    RegisterDevice();
    RegisterBehaviours();
    RegisterBodies();
    RegisterJobs();
    RegisterSpaces();
    RegisterCameras();
    RegisterContentAnimation();
    RegisterLabels();
    RegisterPages();
    RegisterScroll();
    RegisterAdverts();
    RegisterNodes();
    Core::RegisterUserPath();
    RegisterDebug();
    RegisterColors();
    RegisterShapes();
    RegisterWidgets();
    ComposedPages::RegisterComposed();
    // Steps that later calls add with an order used here run after these, so moving this call
    // changes the launch as well.
    RegisterLaunchSteps();
    // After the framework's steps of its launch order, and the classes it builds on.
    RegisterStore();
    // The lives fill packs of the store.
    RegisterFeatures();
}

} // namespace Kovalt
