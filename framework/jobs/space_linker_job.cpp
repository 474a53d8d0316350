/*
 * Moves physical items by their velocity and copies their position and direction to the scene
 * objects of their bodies. Items found without a body are unsubscribed. In three dimensions the
 * item does the moving itself, and the job only supplies the time.
 */
#include "framework/jobs/space_linker_job.h"

#include "base/utilities/vector_extensions.h"
#include "engine/app/application.h"
#include "framework/debug/debug_panel.h"
#include "framework/spaces/space.h"

namespace Kovalt::inline Jobs {
namespace {

float DeltaOf(const ISpaceJob& job) {
    const auto space = job.space.lock();
    // Without a living space no time passes, so items stay where they are.
    return space ? space->time->Delta() : 0;
}

// False when it has no body.
bool PlaceBody(SpacePhysicalItem& item) {
    const SpaceObject* const body = item.Body().Get();
    if (!body)
        return false;
    SceneObject& object = body->Object();
    object.SetLocalPosition({item.Position(), 0});
    // Reading an angle is dear, and most items never turn.
    const bool isUpright = item.Direction() == 0 && object.LocalRotation() == Quaternion();
    if (!isUpright && object.LocalAngle() != item.Direction()) {
        object.SetLocalAngle(item.Direction());
        // Takes back the angle as the object reports it. If 370 came back as 10, keeping 370 would
        // make the comparison fail and set the angle again in every pass.
        item.SetDirection(object.LocalAngle());
    }
    return true;
}

} // namespace

SpaceLinkerJob::SpaceLinkerJob()
    : beforeDraw(Application::Instance().onBeforeDraw.Subscribe([this] { PlaceNewcomers(); })) {}

void SpaceLinkerJob::ToWork() {
    // This pass places everything listed so far. Items that subscribe during it are queued and
    // become newcomers once it ends.
    newcomers.clear();
    for (const auto& item : Subscribers()) {
        if (!IsEmpty(item->Velocity()) && item->Body())
            item->SetPosition(item->Position() + DeltaOf(*this) * item->Velocity());
        // The removal is queued until the work ends, so the list does not change under the loop.
        if (!PlaceBody(*item))
            Unsubscribe(*item);
    }
    DebugPanel::Log("SLJ Subscrivers", "Session", Subscribers().size());
}

void SpaceLinkerJob::OnSubscribe(const std::shared_ptr<SpacePhysicalItem>& item) {
    newcomers.push_back(item);
}

void SpaceLinkerJob::PlaceNewcomers() {
    // Emptying the list first means each newcomer is placed once; the weak pointers skip items
    // that are gone by now.
    for (const auto& newcomer : std::exchange(newcomers, {}))
        if (const auto item = newcomer.lock())
            PlaceBody(*item);
}

void SpaceLinker3DJob::ToWork() {
    for (const auto& item : Subscribers())
        if (!item->Advance(DeltaOf(*this)))
            Unsubscribe(*item);
}

} // namespace Kovalt::inline Jobs
