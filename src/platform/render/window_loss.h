#pragma once
/// Notices the game's window being destroyed from outside, as a window system's tool or a crashed window
/// manager can do without asking, so that the game can close as it does when the window is asked to close.

struct SDL_Window;

namespace Platform::WindowLoss {

/// Starts watching the window; a window system that cannot lose a window this way is not watched.
void Watch(SDL_Window* window);
/// Stops watching, once the window is closed and before the window system is.
void Forget();
/// Whether the watched window has been destroyed from outside.
bool Happened();

} // namespace Platform::WindowLoss
