/*
 * Stores the resolution and answers safe area and display queries from the set values, or else
 * from the current width and height, computed on each call.
 */
#include "platform/ui/Screen.h"

namespace platform {

void Screen::SetResolution(int width, int height) {
    state().width = width;
    state().height = height;
}

Rect Screen::safeArea() {
    const State& s = state();
    if (s.safeArea) return *s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

std::vector<Display> Screen::displays() {
    const State& s = state();
    if (s.displays) return *s.displays;
    return {Display{s.width, s.height}};
}

}  // namespace platform
