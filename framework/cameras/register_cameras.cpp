/*
 * Registers the camera classes with the framework module: SpaceCamera and CameraOperator as space
 * items, and SetUICamera as a component class, each under its full name.
 */
#include "framework/cameras/register_cameras.h"

#include "engine/scene/component_class.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/set_ui_camera.h"
#include "framework/framework_module.h"

namespace Kovalt::inline Spaces {

void RegisterCameras() {
    CodeModule& module = FrameworkModule();
    module.AddClass<SpaceCamera, SpacePhysicalItem>("Kovalt.Spaces.SpaceCamera");
    module.AddClass<CameraOperator, SpacePhysicalItem>("Kovalt.Spaces.CameraOperator");
    AddComponentClass<SetUICamera, Behaviour>(module, "Kovalt.UI.SetUICamera");
}

} // namespace Kovalt::inline Spaces
