/*
 * Decides which camera the canvases of all listed SetUICamera components draw with. Two global
 * handles hold the default camera and the current one; Set and Remove change the current one, pass
 * the result on to the canvases and switch the default camera on or off to match. SetDefault and
 * Initialize go through Set again, so that a new default or a new canvas is taken in.
 */
#include "framework/cameras/set_ui_camera.h"

#include "engine/scene/field_table.h"
#include "engine/ui/canvas.h"
#include "framework/bodies/asset_manager.h"

namespace Kovalt::inline UI {
namespace {

struct UICameras {
    // Both may be empty, and then the canvases are given an empty handle.
    Handle<Camera> InUse() const { return currentCamera ? currentCamera : defaultCamera; }

    void SetDefaultActive(bool active) const {
        if (defaultCamera)
            defaultCamera->Object().SetActive(active);
    }

    Handle<Camera> defaultCamera;
    Handle<Camera> currentCamera;
};

} // namespace

void SetUICamera::Describe(FieldTable<SetUICamera>& table) {
    table.Field("planeDistance", &SetUICamera::planeDistance);
}

void SetUICamera::Set(Handle<Camera> camera) {
    UICameras& cameras = Global<UICameras>();
    cameras.currentCamera = std::move(camera);
    for (const Handle<SetUICamera>& setter : GetAll<SetUICamera>())
        setter->Assign(cameras.InUse());
    cameras.SetDefaultActive(cameras.InUse() == cameras.defaultCamera);
}

void SetUICamera::Remove(Handle<Camera> camera) {
    // An empty handle would match the canvases that have no camera.
    if (!camera)
        return;
    UICameras& cameras = Global<UICameras>();
    if (cameras.currentCamera == camera)
        cameras.currentCamera = nullptr;

    // Canvases with some other camera keep it, so the default is needed as soon as one canvas uses
    // it.
    bool isDefaultUsed = false;
    for (const Handle<SetUICamera>& setter : GetAll<SetUICamera>()) {
        if (const Handle<Canvas> canvas = setter->Object().GetComponent<Canvas>()) {
            if (canvas->AssignedCamera() == camera)
                canvas->SetCamera(cameras.defaultCamera);
            isDefaultUsed |= canvas->AssignedCamera() == cameras.defaultCamera;
        }
    }
    cameras.SetDefaultActive(isDefaultUsed);
}

void SetUICamera::SetDefault(Handle<Camera> camera) {
    Global<UICameras>().defaultCamera = std::move(camera);
    // Setting the same current camera again moves the canvases to the new default if there is no
    // current one.
    Set(Global<UICameras>().currentCamera);
}

void SetUICamera::OnLaunch() {
    // A default that was set before the launch step is kept.
    if (Global<UICameras>().defaultCamera)
        return;
    if (const Handle<Camera> camera = AssetManager::Create<Camera>()) {
        camera->Object().name = "DefaultUICamera";
        SetDefault(camera);
    }
}

void SetUICamera::Initialize() {
    Set(Global<UICameras>().currentCamera);
    // A behaviour is initialized before it is listed, so Set has passed over this one.
    Assign(Global<UICameras>().InUse());
}

void SetUICamera::Assign(const Handle<Camera>& camera) const {
    if (const Handle<Canvas> canvas = Object().GetComponent<Canvas>()) {
        canvas->SetCamera(camera);
        canvas->SetPlaneDistance(planeDistance);
    }
}

} // namespace Kovalt::inline UI
