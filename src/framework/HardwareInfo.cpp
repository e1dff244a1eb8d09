/*
 * Turns device facts into a score and a level by comparing them with a fixed reference device. The
 * first rating reads the facts into userConfig and later ones reuse them, so a config placed there
 * beforehand is rated instead of the real device. Graphics, processor and memory ratios are
 * averaged, then cut by penalties for missing features. A separate helper parses comma-separated
 * model numbers and touches none of this state.
 */
#include "framework/HardwareInfo.h"

#include <charconv>

#include "platform/engine/SystemInfo.h"
#include "platform/text/Format.h"

void HardwareInfo::SimpleHardWareInfo::SetFromCurrentConfig() {
    using platform::SystemInfo;
    gpuDeviceType = SystemInfo::graphicsDeviceType();
    gpuMemory = SystemInfo::graphicsMemorySize();
    gpuMultiThread = SystemInfo::graphicsMultiThreaded();
    gpuShaderLevel = SystemInfo::graphicsShaderLevel();
    maxTextureSize = SystemInfo::maxTextureSize();
    systemMemory = SystemInfo::systemMemorySize();
    cpuType = SystemInfo::processorType();
    processorCount = SystemInfo::processorCount();
    processorFrequency = SystemInfo::processorFrequency();
    supportsComputeShaders = SystemInfo::supportsComputeShaders();
    supportsImageEffects = SystemInfo::supportsImageEffects();
    supportsShadows = SystemInfo::supportsShadows();
}

std::string HardwareInfo::SimpleHardWareInfo::ToString() const {
    return platform::Format(
        "gpuDeviceType = {0},gpuMemory = {1},gpuMultiThread = {2},gpuShaderLevel = {3},maxTextureSize = {4},"
        "cpuType = {5},processorCount = {6},processorFrequency = {7},systemMemory = {8},"
        "supportsComputeShaders = {9},supportsImageEffects = {10},supportsShadows = {11},",
        gpuDeviceType, gpuMemory, gpuMultiThread, gpuShaderLevel, maxTextureSize, cpuType, processorCount,
        processorFrequency, systemMemory, supportsComputeShaders, supportsImageEffects, supportsShadows);
}

// Device and processor names keep their defaults, since the rating compares only numbers and
// feature flags.
HardwareInfo::SimpleHardWareInfo HardwareInfo::SimpleHardWareInfo::Reference() {
    SimpleHardWareInfo r;
    r.gpuMemory = 1024;
    r.gpuMultiThread = true;
    r.gpuShaderLevel = 50;
    r.maxTextureSize = 16384;
    r.systemMemory = 3072;
    r.processorCount = 4;
    r.processorFrequency = 2048;
    r.supportsComputeShaders = true;
    r.supportsImageEffects = true;
    r.supportsShadows = true;
    return r;
}

const char* HardwareInfo::ScoreName(EScore lev) {
    switch (lev) {
        case EScore::LOW: return "LOW";
        case EScore::MID: return "MID";
        case EScore::HIGH: return "HIGH";
    }
    return "";
}

void HardwareInfo::CalculateHardwareScore() {
    if (!userConfig) {
        userConfig = SimpleHardWareInfo();
        userConfig->SetFromCurrentConfig();
    }
    CalculateAndroidScore(*userConfig);
}

// A device equal to the reference gets g = c = m = 1, so score 100 and level MID. With 512 MB of
// graphics memory g is 0.5, s is 2.5 / 3, and the score 83 falls to LOW.
void HardwareInfo::CalculateAndroidScore(const SimpleHardWareInfo& d) {
    static const SimpleHardWareInfo r = SimpleHardWareInfo::Reference();
    const HardwareComparsionWeights& w = comparisonWeights;
    auto ratio = [](int dv, int rv) { return rv > 0 ? static_cast<float>(dv) / static_cast<float>(rv) : 1.0f; };

    // The ratios multiply, so one weak graphics figure pulls the whole term down.
    float g = ratio(d.gpuMemory, r.gpuMemory) * ratio(d.gpuShaderLevel, r.gpuShaderLevel) *
              ratio(d.maxTextureSize, r.maxTextureSize);
    if (!d.gpuMultiThread && r.gpuMultiThread) g *= 1 - w.gpuMultithreadPenalty;

    // Above the core limit the count no longer matters: with the default of 4, two cores give 0.5
    // and eight give 1.
    float c = d.processorCount <= w.ignoreCoresAbove ? ratio(d.processorCount, r.processorCount) : 1.0f;
    if (r.processorFrequency > 1) c *= ratio(d.processorFrequency, r.processorFrequency);

    float m = static_cast<float>(d.systemMemory) / static_cast<float>(r.systemMemory);

    float s = (g + c + m) / 3;
    // The default weight leaves about a tenth of the score.
    if (!d.supportsShadows && r.supportsShadows) s *= 1 - w.shadowPenalty;

    // These limits override a high score: shader level 45 still passes and 44 does not, and
    // exactly 2048 MB is already too little.
    bool forceLow = r.gpuShaderLevel - d.gpuShaderLevel > 5 || d.systemMemory <= 2048;
    if (!d.supportsComputeShaders && r.supportsComputeShaders) {
        forceLow = true;
        s *= 1 - w.computePenalty;
    }
    // Decides the level at once, whatever the score. Earlier penalties stay in s: an otherwise
    // equal device lacking compute shaders and image effects gets 1 * 0.5 * 0.75, stored as 37.
    if (!d.supportsImageEffects && r.supportsImageEffects) {
        score = static_cast<int>(s * (1 - w.imageEffectPenalty) * 100);
        scoreLev = EScore::LOW;
        return;
    }
    // The cast drops the fraction before the level is chosen, so 84.9 counts as 84 and is LOW; 150
    // is still MID.
    score = static_cast<int>(s * 100);
    if (score < 85 || forceLow) scoreLev = EScore::LOW;
    else if (score <= 150) scoreLev = EScore::MID;
    else scoreLev = EScore::HIGH;
}

std::string HardwareInfo::GetInfo() const {
    return (userConfig ? userConfig->ToString() : std::string()) +
           platform::Format("\n socre = {0},lev = {1}", score, ScoreName(scoreLev));
}

// "12, 3" gives {12, 3} and "12,x" gives {12, 0}. Text without a comma gives {0, 0} even if it is
// a number, and anything after a second comma is ignored.
std::pair<int, int> HardwareInfo::GetDeviceNum(std::string_view modelnum) {
    auto parse = [](std::string_view part) {
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        // from_chars accepts a minus sign but no plus.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        int v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole part must be consumed, so "5G" yields 0, as does a number too large for int.
        return ec == std::errc() && end == part.data() + part.size() && !part.empty() ? v : 0;
    };
    size_t comma = modelnum.find(',');
    if (comma == std::string_view::npos) return {0, 0};
    std::string_view rest = modelnum.substr(comma + 1);
    return {parse(modelnum.substr(0, comma)), parse(rest.substr(0, rest.find(',')))};
}
