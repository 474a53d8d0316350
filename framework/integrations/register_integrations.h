#pragma once

namespace Kovalt::inline Integrations {

void RegisterIntegrations();

} // namespace Kovalt::inline Integrations
