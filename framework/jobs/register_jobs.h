#pragma once

namespace Kovalt::inline Jobs {

void RegisterJobs();

} // namespace Kovalt::inline Jobs
