#pragma once
#include <string>
#include <utility>

namespace platform {

// What the device tells about itself to the platform services: its unique
// identifier, user-visible name and operating-system text. Headless these are
// settings made by the host or a test.
class DeviceIdentity {
  public:
    static const std::string& deviceUniqueIdentifier() { return state().uniqueId; }
    static void set_deviceUniqueIdentifier(std::string id) { state().uniqueId = std::move(id); }
    static const std::string& deviceName() { return state().name; }
    static void set_deviceName(std::string name) { state().name = std::move(name); }
    static const std::string& operatingSystem() { return state().os; }
    static void set_operatingSystem(std::string os) { state().os = std::move(os); }

    static void Reset() { state() = State{}; }

  private:
    struct State {
        std::string uniqueId = "headless-device";
        std::string name = "headless";
        std::string os = "Linux headless";
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace platform
