/*
 * Registers the job interfaces and the framework's space jobs with the framework's module.
 */
#include "framework/jobs/register_jobs.h"

#include "framework/framework_module.h"
#include "framework/jobs/physics_jobs.h"
#include "framework/jobs/self_update_job.h"
#include "framework/jobs/space_linker_job.h"
#include "framework/jobs/visibility_specified_job.h"

namespace Kovalt::inline Jobs {
namespace {

// Naming ISpaceJob as a base here is what makes every space create a J, so a new space job needs a
// line in RegisterJobs. The name gets its prefix here: "SelfUpdateJob" becomes
// "Kovalt.Jobs.SelfUpdateJob".
template <class J>
void AddSpaceJob(const std::string& name) {
    FrameworkModule().AddClass<J, IJob, ISpaceJob>("Kovalt.Jobs." + name);
}

} // namespace

void RegisterJobs() {
    FrameworkModule().AddInterface<IJob>("Kovalt.Jobs.IJob");
    FrameworkModule().AddInterface<ISpaceJob>("Kovalt.Spaces.ISpaceJob");
    AddSpaceJob<SelfUpdateJob>("SelfUpdateJob");
    AddSpaceJob<SpaceLinkerJob>("SpaceLinkerJob");
    AddSpaceJob<SpaceLinker3DJob>("SpaceLinker3DJob");
    AddSpaceJob<VisibilitySpecifiedJob>("VisibilitySpecifiedJob");
    AddSpaceJob<Physics2DJob>("Physics2DJob");
    AddSpaceJob<Physics3DJob>("Physics3DJob");
}

} // namespace Kovalt::inline Jobs
