#pragma once
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

// The platform's screen orientation codes.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

struct Display {
    int renderingWidth = 0, renderingHeight = 0;
};

// The device screen. Headless: every value is a setting of the host or a test.
// The safe area follows the full screen until one is set; the display list
// holds the screen alone until displays are set.
class Screen {
public:
    static int width() { return state().width; }
    static int height() { return state().height; }
    static void SetResolution(int width, int height);
    static float dpi() { return state().dpi; }
    static void set_dpi(float d) { state().dpi = d; }

    static Rect safeArea();
    static void set_safeArea(Rect r) { state().safeArea = r; }

    static ScreenOrientation orientation() { return state().orientation; }
    static void set_orientation(ScreenOrientation o) { state().orientation = o; }

    static std::vector<Display> displays();
    static void set_displays(std::vector<Display> d) { state().displays = std::move(d); }

    static void Reset() { state() = State{}; }

private:
    struct State {
        int width = 1280, height = 720;
        float dpi = 96;
        std::optional<Rect> safeArea;
        ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
        std::optional<std::vector<Display>> displays;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace platform
