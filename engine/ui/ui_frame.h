#pragma once

// The two places that the UI has in a frame. Both run with drawing off too.
namespace Kovalt::inline Engine::UIFrame {

// After input: follows the screen, and sends the pointer events.
void Begin();
// Before drawing: settles whatever the frame has changed.
void End();

} // namespace Kovalt::inline Engine::UIFrame
