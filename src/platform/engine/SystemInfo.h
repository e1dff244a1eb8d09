#pragma once
#include <string>
#include <utility>

namespace platform {

// Facts about the device and its graphics that the program logs and scores.
// Headless there is no graphics device, so the defaults describe none; the
// host or a test sets the facts it wants seen.
class SystemInfo {
public:
    // The engine's name for the graphics interface in use ("Null" for none).
    static const std::string& graphicsDeviceType() { return state().graphicsDeviceType; }
    static void set_graphicsDeviceType(std::string t) { state().graphicsDeviceType = std::move(t); }
    // MB.
    static int graphicsMemorySize() { return state().graphicsMemorySize; }
    static void set_graphicsMemorySize(int mb) { state().graphicsMemorySize = mb; }
    static bool graphicsMultiThreaded() { return state().graphicsMultiThreaded; }
    static void set_graphicsMultiThreaded(bool on) { state().graphicsMultiThreaded = on; }
    // Shader model times ten: 50 for model 5.0.
    static int graphicsShaderLevel() { return state().graphicsShaderLevel; }
    static void set_graphicsShaderLevel(int level) { state().graphicsShaderLevel = level; }
    // Pixels along the largest texture side.
    static int maxTextureSize() { return state().maxTextureSize; }
    static void set_maxTextureSize(int px) { state().maxTextureSize = px; }
    static bool supportsComputeShaders() { return state().supportsComputeShaders; }
    static void set_supportsComputeShaders(bool on) { state().supportsComputeShaders = on; }
    static bool supportsImageEffects() { return state().supportsImageEffects; }
    static void set_supportsImageEffects(bool on) { state().supportsImageEffects = on; }
    static bool supportsShadows() { return state().supportsShadows; }
    static void set_supportsShadows(bool on) { state().supportsShadows = on; }

    // MB.
    static int systemMemorySize() { return state().systemMemorySize; }
    static void set_systemMemorySize(int mb) { state().systemMemorySize = mb; }
    static const std::string& processorType() { return state().processorType; }
    static void set_processorType(std::string t) { state().processorType = std::move(t); }
    static int processorCount() { return state().processorCount; }
    static void set_processorCount(int n) { state().processorCount = n; }
    // MHz.
    static int processorFrequency() { return state().processorFrequency; }
    static void set_processorFrequency(int mhz) { state().processorFrequency = mhz; }

    static const std::string& deviceModel() { return state().deviceModel; }
    static void set_deviceModel(std::string m) { state().deviceModel = std::move(m); }

    static void Reset();

private:
    struct State {
        std::string graphicsDeviceType = "Null";
        int graphicsMemorySize = 0;
        bool graphicsMultiThreaded = false;
        int graphicsShaderLevel = 0;
        int maxTextureSize = 0;
        bool supportsComputeShaders = false;
        bool supportsImageEffects = false;
        bool supportsShadows = false;
        int systemMemorySize = 0;
        std::string processorType;
        int processorCount = 1;
        int processorFrequency = 0;
        std::string deviceModel = "headless";
    };
    static State& state();
};

}  // namespace platform
