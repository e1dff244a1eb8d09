#include "framework/App.h"

#include <filesystem>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/Global.h"
#include "framework/LogExecutor.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using platform::Application;
using platform::RuntimePlatform;

void App::OnInit() {
    InitRunDir();
    LogExecutor& log = Global::LogInstance();
    log.IsUsePrefix = true;
    log.RedirectVarnoLog(true);
    EzDebug::SetLogger(&log);
    Application::set_targetFrameRate(TargetFrameRate);
    platform::DontDestroyOnLoad(gameObject());
}

void App::InitRunDir() {
    auto p = Application::platform();
    if (p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor) {
        std::string dir = FileUtility::StripTrailingAssets(Application::dataPath()) + "/_run/";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        FileUtility::SetDirRoot2Path(dir);
    } else {
        FileUtility::SetDirRoot2Path(Application::persistentDataPath());
    }
}

void App::OnStart() { Launch(); }

void App::Launch() {
    IAssetUnpacker* unpacker = AppServices::Get().unpacker;
    if (!UnzipToDisk || !unpacker) {
        OnLaunch();
        return;
    }
    unpacker->ReleaseApkRes();
    if (UIProgress) UIProgress->Begin([unpacker] { return unpacker->GetProgress(); });
    StartCoroutine(unpacker->WaitFor([this](bool isSuccess) {
        if (isSuccess) OnLaunch();
        else EzDebug::Log("res unzip fail");
    }));
}

void App::OnLaunch() {
    if (UIProgress) UIProgress->ProgressOver();
}

void App::OnApplicationPause(bool paused) {
    if (!IsInstance()) return;
    EzDebug::Log("varno-script: OnApplicationPause = {0}", paused);
    if (auto& ad = AppServices::Get().adSdkPause) ad(paused);
    SingleBehavior<App>::OnApplicationPause(paused);
    // A paused application may be ended without another frame.
    EzDebug::Flush();
}

void App::OnQuit() {
    EzDebug::Log("App shutDown");
    LogExecutor& log = Global::LogInstance();
    log.RedirectVarnoLog(false);
    // Detach first, so no thread logs into an executor that is going away.
    EzDebug::SetLogger(nullptr);
    Global::ReleaseLogInstance();
}
