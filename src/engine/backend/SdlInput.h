#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine {

struct Viewport;

// Hands a key, text or mouse event to events(), in design points. Other events are ignored.
void dispatchInput(const SDL_Event& event, SDL_Window* window, const Viewport& viewport);

} // namespace engine
