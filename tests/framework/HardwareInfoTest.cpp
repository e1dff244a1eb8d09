#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/HardwareInfo.h"
#include "platform/engine/SystemInfo.h"

namespace {

using Info = HardwareInfo::SimpleHardWareInfo;
constexpr auto LOW = HardwareInfo::EScore::LOW;
constexpr auto MID = HardwareInfo::EScore::MID;
constexpr auto HIGH = HardwareInfo::EScore::HIGH;

TEST(HardwareInfo, ScoresAgainstTheReferenceDevice) {
    struct Case {
        std::string name;
        std::function<void(Info&)> change;
        int score;
        HardwareInfo::EScore lev;
    };
    const std::vector<Case> cases = {
        {"reference", [](Info&) {}, 100, MID},
        {"strong",
         [](Info& d) {
             d.gpuMemory = 2048;
             d.gpuShaderLevel = 100;
             d.maxTextureSize = 32768;
             d.processorFrequency = 4096;
             d.systemMemory = 6144;
         },
         400, HIGH},
        // Only the graphics memory moves the score across the level edges.
        {"just below MID", [](Info& d) { d.gpuMemory = 563; }, 84, LOW},
        {"lowest MID", [](Info& d) { d.gpuMemory = 564; }, 85, MID},
        {"highest MID", [](Info& d) { d.gpuMemory = 2560; }, 150, MID},
        {"lowest HIGH", [](Info& d) { d.gpuMemory = 2591; }, 151, HIGH},
        // Cores above four count as four: only the frequency ratio is left.
        {"eight cores", [](Info& d) { d.processorCount = 8; }, 100, MID},
        {"two cores", [](Info& d) { d.processorCount = 2; }, 83, LOW},
        {"2 GB memory",
         [](Info& d) {
             d.systemMemory = 2048;
             d.gpuMemory = 4096;
         },
         188, LOW},
        {"no image effects", [](Info& d) { d.supportsImageEffects = false; }, 75, LOW},
        {"no compute",
         [](Info& d) {
             d.gpuMemory = 4096;
             d.supportsComputeShaders = false;
         },
         100, LOW},
        {"no shadows", [](Info& d) { d.supportsShadows = false; }, 10, LOW},
        {"no multithreading", [](Info& d) { d.gpuMultiThread = false; }, 83, LOW},
        {"shader level 40",
         [](Info& d) {
             d.gpuShaderLevel = 40;
             d.gpuMemory = 4096;
         },
         173, LOW},
    };
    HardwareInfo& hw = HardwareInfo::Instance();
    for (const Case& c : cases) {
        hw.ResetForTests();
        Info d = Info::Reference();
        c.change(d);
        hw.userConfig = d;
        hw.CalculateHardwareScore();
        EXPECT_EQ(hw.score, c.score) << c.name;
        EXPECT_EQ(hw.scoreLev, c.lev) << c.name;
    }
}

TEST(HardwareInfo, InfoListsTheFactsThenTheRating) {
    HardwareInfo& hw = HardwareInfo::Instance();
    hw.ResetForTests();
    EXPECT_EQ(hw.GetInfo(), "\n socre = 0,lev = LOW");
    Info d = Info::Reference();
    d.cpuType = "arm";
    hw.userConfig = d;
    hw.CalculateHardwareScore();
    EXPECT_EQ(hw.GetInfo(),
              "gpuDeviceType = Null,gpuMemory = 1024,gpuMultiThread = True,gpuShaderLevel = 50,"
              "maxTextureSize = 16384,cpuType = arm,processorCount = 4,processorFrequency = 2048,"
              "systemMemory = 3072,supportsComputeShaders = True,supportsImageEffects = True,"
              "supportsShadows = True,\n socre = 100,lev = MID");
    hw.CalcaulatePcScore();
    EXPECT_EQ(hw.scoreLev, HIGH);
    hw.ResetForTests();
}

TEST(HardwareInfo, FirstRatingReadsTheDeviceAndKeepsIt) {
    using platform::SystemInfo;
    HardwareInfo& hw = HardwareInfo::Instance();
    hw.ResetForTests();
    hw.CalculateHardwareScore();  // the headless defaults: no graphics at all
    ASSERT_TRUE(hw.userConfig.has_value());
    EXPECT_EQ(hw.scoreLev, LOW);

    hw.ResetForTests();
    SystemInfo::set_graphicsDeviceType("Vulkan");
    SystemInfo::set_graphicsMemorySize(2048);
    SystemInfo::set_graphicsMultiThreaded(true);
    SystemInfo::set_graphicsShaderLevel(50);
    SystemInfo::set_maxTextureSize(16384);
    SystemInfo::set_systemMemorySize(3072);
    SystemInfo::set_processorType("arm64");
    SystemInfo::set_processorCount(4);
    SystemInfo::set_processorFrequency(2048);
    SystemInfo::set_supportsComputeShaders(true);
    SystemInfo::set_supportsImageEffects(true);
    SystemInfo::set_supportsShadows(true);
    hw.CalculateHardwareScore();
    EXPECT_EQ(hw.score, 133);  // (2 + 1 + 1) / 3
    EXPECT_EQ(hw.scoreLev, MID);
    EXPECT_EQ(hw.userConfig->ToString(),
              "gpuDeviceType = Vulkan,gpuMemory = 2048,gpuMultiThread = True,gpuShaderLevel = 50,"
              "maxTextureSize = 16384,cpuType = arm64,processorCount = 4,processorFrequency = 2048,"
              "systemMemory = 3072,supportsComputeShaders = True,supportsImageEffects = True,supportsShadows "
              "= True,");

    // The facts are read once: later changes of the device go unseen.
    SystemInfo::set_systemMemorySize(1024);
    hw.CalculateHardwareScore();
    EXPECT_EQ(hw.score, 133);
    SystemInfo::Reset();
    hw.ResetForTests();
}

TEST(HardwareInfo, DeviceNumbersParseTheFirstTwoParts) {
    struct Case {
        const char* text;
        std::pair<int, int> nums;
    };
    for (Case c : {Case{"12,34", {12, 34}}, Case{" 7 ,x,9", {7, 0}}, Case{"5", {0, 0}}, Case{",3", {0, 3}},
                   Case{"-2,+4", {-2, 4}}})
        EXPECT_EQ(HardwareInfo::GetDeviceNum(c.text), c.nums) << c.text;
}

}  // namespace
