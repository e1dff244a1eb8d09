#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/Singleton.h"

// Rates this device against a fixed reference device (score 100) and sorts it
// into a level, for the default quality preset.
class HardwareInfo : public Singleton<HardwareInfo> {
public:
    enum class EScore { LOW = 0, MID = 1, HIGH = 2 };

    struct SimpleHardWareInfo {
        std::string gpuDeviceType = "Null";  // the engine's name for the graphics interface
        int gpuMemory = -1;                  // MB
        bool gpuMultiThread = false;
        int gpuShaderLevel = -1;  // 50 for shader model 5.0
        int maxTextureSize = -1;
        int systemMemory = -1;  // MB
        std::string cpuType;
        int processorCount = -1;
        int processorFrequency = -1;  // MHz
        bool supportsComputeShaders = false;
        bool supportsImageEffects = false;
        bool supportsShadows = false;

        // Reads this device's facts from the engine's system information.
        void SetFromCurrentConfig();
        std::string ToString() const;
        // The device that scores 100.
        static SimpleHardWareInfo Reference();
    };

    struct HardwareComparsionWeights {
        int ignoreCoresAbove = 4;
        float gpuMultithreadPenalty = 0.5f;
        float computePenalty = 0.5f;
        float imageEffectPenalty = 0.25f;
        float shadowPenalty = 0.9f;
    };

    // Reads the device's facts on the first call, then rates them.
    void CalculateHardwareScore();
    void CalcaulatePcScore() { scoreLev = EScore::HIGH; }
    // The facts, then the score and level.
    std::string GetInfo() const;
    // "a,b" as two integers; 0 for a part that does not parse or is missing.
    static std::pair<int, int> GetDeviceNum(std::string_view modelnum);
    static const char* ScoreName(EScore lev);

    // Forgets the facts and results (tests).
    void ResetForTests() { *this = HardwareInfo(); }

    int score = 0;
    EScore scoreLev = EScore::LOW;
    // None until the first rating reads them.
    std::optional<SimpleHardWareInfo> userConfig;
    HardwareComparsionWeights comparisonWeights;

private:
    friend class Singleton<HardwareInfo>;
    HardwareInfo() = default;
    void CalculateAndroidScore(const SimpleHardWareInfo& d);
};
