#pragma once
#include <string>

#include "framework/AppServices.h"
#include "framework/LogClearType.h"
#include "framework/SingleBehavior.h"
#include "platform/engine/Object.h"

// The application object: the start-up road, the frame step, pause and quit.
class App : public SingleBehavior<App> {
public:
    // Scene settings.
    int TargetFrameRate = 30;
    bool UnzipToDisk = false;
    LogClearType LogClear = LogClearType::NONE;
    IProgressBar* UIProgress = nullptr;
    bool IsEncryipt = false;

    void OnInit() override;
    void OnStart() override;
    void OnQuit() override;
    virtual void OnLaunch();

    // Sets the writable root of the run directory.
    void InitRunDir();
    void Launch();

protected:
    void OnApplicationPause(bool paused) override;
};
