#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/AppServices.h"
#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/addressables/AsyncResultHandle.h"
#include "platform/addressables/ResourceLocation.h"
#include "platform/addressables/Slider.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class EzTextAsset;

// The start-up content update: local initialisation, the update screen with
// its progress bar, catalog updates, the download of the label "common", then
// the application configuration and the start of the game. No step can stop
// the road: failures are logged at most and the game always starts.
class Patch : public platform::Behaviour, public IPatch {
  public:
    // How the progress bar moves. Empty members use the tween library: the
    // bar's tweens are killed, and a new one moves its value.
    struct BarAnimator {
        std::function<void(platform::Slider&)> KillAllTween;
        std::function<void(platform::Slider&, float target, float duration)> DoSliderAnim;
    };
    static BarAnimator& Animator();
    static void ResetForTests() { Animator() = {}; }

    // Scene setting: the parent of the update screen.
    platform::Ref<platform::Transform> UpdateViewParent;
    // Set by the scripts when the update screen goes; the bar stops moving.
    bool UpdateFinish = false;

    void Run() override;
    void SetUpdateFinish(bool finish) override { UpdateFinish = finish; }
    // Releases the update screen's instance and forgets the bar.
    void TryDistroyUpdateView() override;
    // One more label's locations, counted with those of "common".
    void GetWorldRes(const std::string& label);

    platform::Slider* Progress() const { return _progress.get(); }
    float ProgressBaseValue() const { return _progressBaseValue; }
    float ProgressTargetValue() const { return _progressTargetValue; }

  protected:
    void Update() override;

  private:
    void OnInitialized();
    void OnUpdateViewReady(const platform::AsyncOperationHandle<platform::GameObject>& h);
    void OnCheckCompleted(const platform::AsyncResultHandle<std::vector<std::string>>& h);
    void OnCatalogUpdated(const platform::AsyncResultHandle<bool>& h);
    void OnLocations(const platform::AsyncResultHandle<std::vector<platform::ResourceLocation>>& h);
    void OnResListReady();
    void OnSizeAnswered(const platform::ResourceLocation& location,
                        const platform::AsyncResultHandle<int64_t>& h);
    void LoadAppConfig();
    void AnimateTo(float target, float duration);
    // A completion handler that runs `step` on this patch unless it was destroyed meanwhile.
    template <class F>
    auto Guarded(F step) {
        return [self = platform::Ref<Patch>(this), step](const auto& handle) {
            if (Patch* p = self.get()) step(*p, handle);
        };
    }

    platform::AsyncOperationHandle<platform::GameObject> _updateView;
    platform::Ref<platform::Slider> _progress;
    float _progressBaseValue = 0.1f;
    float _progressTargetValue = 0.1f;
    float _progressAnimTime = -1;
    platform::AsyncResultHandle<bool> _updateOpHandle;
    int _resLabels = 0;
    int _checkResCount = 0;
    int64_t _needDownloadSize = 0;
    std::vector<platform::ResourceLocation> _resList;
    std::vector<platform::ResourceLocation> _needUpdateResList;
    // Bundles already counted: locations sharing one download it once.
    std::set<std::string> _sizedBundles;
    std::shared_ptr<EzTextAsset> _appConfig;
    // Why this start takes no update (empty: none failed), and the first
    // failure of the download of the update's bundles; for the console line.
    std::string _updateWhy, _downloadError;
};
