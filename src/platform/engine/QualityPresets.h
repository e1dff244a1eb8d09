#pragma once
#include <optional>

namespace platform {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

// The render settings a quality preset changes. Headless: nothing renders,
// the values are kept for whoever reads them.
struct RenderQuality {
    int globalMaximumLOD = 500;  // highest shader level used
    int masterTextureLimit = 0;  // 0 full, 1 half, 2 quarter resolution
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::High;
    int shadowCascades = 2;
    float shadowDistance = 40;
};

// The level of detail of a terrain.
struct TerrainQuality {
    float heightmapPixelError = 5;
    float basemapDistance = 1000;
    bool castShadows = true;
};

// The engine's quality settings: the render settings and the active terrain,
// of which there is none unless a scene makes one.
class QualityPresets {
public:
    static RenderQuality& render() { return state().render; }
    static TerrainQuality* activeTerrain() { return state().terrain ? &*state().terrain : nullptr; }
    static void set_activeTerrain(std::optional<TerrainQuality> terrain) { state().terrain = terrain; }
    static void Reset() { state() = State{}; }

private:
    struct State {
        RenderQuality render;
        std::optional<TerrainQuality> terrain;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace platform
