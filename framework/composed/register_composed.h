#pragma once

namespace Kovalt::ComposedPages {

void RegisterComposed();

} // namespace Kovalt::ComposedPages
