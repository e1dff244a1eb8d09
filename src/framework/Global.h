#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/SingleBehavior.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Object.h"

class LogExecutor;
namespace platform {
class Transform;
class RectTransform;
class CanvasScaler;
}  // namespace platform

// The global component: the log executor, the log-server settings, the UI
// roots and the shared random source.
class Global : public SingleBehavior<Global> {
public:
    // The one log executor, made on first use with the application's clear mode.
    static LogExecutor& LogInstance();
    static bool HasLogInstance();
    // Releases and forgets the log executor (quit, and tests).
    static void ReleaseLogInstance();

    // Scene settings, set before the component wakes and never changed after:
    // the log upload address (empty: no upload) and the upload name.
    std::string LogServerUrl;
    std::string UniqueId;

    platform::Ref<platform::RectTransform> canvasRectTransform;
    platform::Vector2 canvasSize{-1, -1};
    platform::Ref<platform::Camera> UiCamera, TopUiCamera;
    std::vector<platform::Ref<platform::CanvasScaler>> canvasScalers;
    std::vector<platform::Ref<platform::RectTransform>> uiRoots;
    platform::Ref<platform::Transform> decalRootTrans;

    platform::Vector2 CanvasSize();
    platform::Camera* MainCamera() const { return mainCamera_.get(); }
    void set_MainCamera(platform::Camera* c);
    platform::Transform* MainCameraTrans() const { return mainCameraTrans_.get(); }
    void set_MainCameraTrans(platform::Transform* t) { mainCameraTrans_ = t; }
    platform::Transform* DecalRootTrans() const;
    void set_DecalRootTrans(platform::Transform* t) { decalRootTrans = t; }
    // No terrain exists headless.
    static platform::Transform* TerrainTransform() { return nullptr; }

    static void InitRandom(int seed);
    static int RandomRange(int min, int max);
    static void ResetRandomForTests() { random_.reset(); }

    // Hooks into later subsystems, installed by whoever provides them.
    struct Hooks {
        // Fits the canvases to wide screens at wake.
        std::function<void(Global&)> adaptScreen;
        // Whether a carrier or local network is reachable, and the ping routine.
        std::function<bool()> networkReachable;
        std::function<void(Global&, const std::string& ip, float timeOut, std::function<void(bool, int)>)> ping;
    };
    static Hooks& hooks() {
        static Hooks h;
        return h;
    }

    void PingIp(const std::string& ip, float timeOut, std::function<void(bool, int)> pingCb);

    void OnInit() override;
    void OnQuit() override;

private:
    platform::Ref<platform::Camera> mainCamera_;
    platform::Ref<platform::Transform> mainCameraTrans_;
    static inline std::optional<std::mt19937> random_;
};
