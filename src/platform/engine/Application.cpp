#include "platform/engine/Application.h"

namespace platform {

const char* Application::platformName() {
    switch (platform()) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    return "Android";
}

}  // namespace platform
