/*
 * Fills two hooks of AppServices with lambdas that capture nothing, so each service is looked up
 * when its hook runs.
 */
#include "services/InstallServices.h"

#include "framework/AppServices.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/StorageManager.h"

void InstallServices() {
    AppServices& s = AppServices::Get();
    s.initSaveStore = [] { StorageManager::theInstance().Init(); };
    s.adSdkPause = [](bool paused) { platform::AdMediationSdk::Get().OnApplicationPause(paused); };
}
