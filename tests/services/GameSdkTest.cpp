/*
 * Checks the device descriptions that GameSdk hands out as JSON, by changing the platform's
 * identity values between calls. GetDeviceInfo keeps its first answer, whereas GetOsInfo and
 * GetMachineInformation read the current values each time. The store review calls are expected to
 * open no address here.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/codec/Json.h"
#include "services/GameSdk.h"
#include "services/iOSComment.h"

namespace {

class GameSdkTest : public servicestest::ServicesTest {
  protected:
    GameSdk sdk;  // the queries need no scene
};

TEST_F(GameSdkTest, DeviceInfoIsBuiltOnceAndMachineInformationEveryTime) {
    platform::DeviceIdentity::set_deviceUniqueIdentifier("X");
    EXPECT_EQ(GameSdk::GetOsInfo(), R"({"deviceId":"X","macAddress":"X","platform":"Android"})");
    // This first call fixes the answer. After the identifier changes from X to Y the same text
    // must come back, while GetOsInfo already shows Y.
    std::string first = sdk.GetDeviceInfo();
    platform::DeviceIdentity::set_deviceUniqueIdentifier("Y");
    EXPECT_EQ(sdk.GetDeviceInfo(), first);
    EXPECT_EQ(GameSdk::GetOsInfo(), R"({"deviceId":"Y","macAddress":"Y","platform":"Android"})");

    platform::DeviceIdentity::set_deviceName("Tab");
    platform::SystemInfo::set_deviceModel("M1");
    platform::DeviceIdentity::set_operatingSystem("S");
    EXPECT_EQ(sdk.GetMachineInformation(), R"({"deviceName":"Tab","deviceType":"M1","deviceVersion":"S"})");
    // The quotes in this name must be escaped in the JSON. Parsing the text and reading the name
    // back proves it without tying the test to one way of escaping.
    platform::DeviceIdentity::set_deviceName(R"(Ann's "Tab")");
    auto doc = platform::JsonParse(sdk.GetMachineInformation());
    ASSERT_TRUE(doc);
    EXPECT_EQ(platform::JsonGetString(*doc, "deviceName"), R"(Ann's "Tab")");

    // No store review on this platform: nothing happens, nothing is opened.
    iOSComment::CallInAppScore("1");
    iOSComment::GotoComment("1");
    iOSComment::GotoUpdate("1");
    EXPECT_TRUE(platform::Application::openedUrls().empty());
}

}  // namespace
