/*
 * Takes the application from start-up to StartGame as a chain of completion handlers, each step
 * starting the next asynchronous operation. After the catalog check it looks up locations, asks
 * for their download sizes, downloads what is needed, and LoadAppConfig then settles which catalog
 * is used. Steps with several answers are gated by the counters _resLabels and _checkResCount.
 * Update moves the bar alongside the chain, reading the progress fields and the operation handle
 * that the steps leave behind. Reasons for a failed update or download are kept as text until
 * LoadAppConfig logs them.
 */
#include "assets/Patch.h"

#include <typeinfo>

#include "assets/EzTextAsset.h"
#include "assets/LodexEx.h"
#include "assets/RemoteTextDataProvider.h"
#include "framework/GameApp.h"
#include "framework/Utils.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

constexpr const char* kAppConfigKey = "logic/appcfg";

template <class V>
bool Succeeded(const AsyncResultHandle<V>& h) {
    return h.Status() == AsyncOperationStatus::Succeeded;
}

}  // namespace

Patch::BarAnimator& Patch::Animator() {
    static BarAnimator animator;
    return animator;
}

// Ends the running movement before starting another, so two tweens never pull the bar to different
// values. Does nothing without a bar.
void Patch::AnimateTo(float target, float duration) {
    Slider* bar = _progress.get();
    if (!bar) return;
    BarAnimator& a = Animator();
    if (a.KillAllTween)
        a.KillAllTween(*bar);
    else
        Tweens::KillByTarget(bar);
    if (a.DoSliderAnim) {
        a.DoSliderAnim(*bar, target, duration);
        return;
    }
    // The tween may outlive the bar, so its functions hold a Ref and check it on each call.
    // SetTarget ties the tween to the bar, which is how KillByTarget finds it next time.
    Ref<Slider> ref(bar);
    Tweens::To([ref] { return ref ? ref->value() : 0.0f; },
               [ref](float v) {
                   if (ref) ref->set_value(v);
               },
               target, duration)
        .SetTarget(bar);
}

void Patch::Run() {
    // The patch is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // frame, while captures would die with the temporary lambda at the first wait.
    StartCoroutine([](Ref<Patch> self) -> Routine {
        while (!Caching::ready()) co_await NextFrame{};
        // The patch may have been destroyed while the cache was getting ready.
        if (Patch* p = self.get())
            LodexEx::LocalInitializeAsync().AddCompleted(
                p->Guarded([](Patch& q, const auto&) { q.OnInitialized(); }));
    }(this));
}

void Patch::OnInitialized() {
    Debug::Log(" patch addressable local init completed ");
    _updateView = Addressables::InstantiateAsync("prefab/panel/updateview", UpdateViewParent.get());
    _updateView.AddCompleted(Guarded([](Patch& p, const auto& h) { p.OnUpdateViewReady(h); }));
}

void Patch::OnUpdateViewReady(const AsyncOperationHandle<GameObject>& h) {
    // Without a view or its group, _progress stays null and the update goes on with no bar.
    if (GameObject* view = h.Result()) {
        if (Transform* group = Utils::FindRecursive(view->transform(), "groupUpdate")) {
            group->gameObject()->SetActive(true);
            _progress = group->gameObject()->GetComponentInChildren<Slider>();
            if (Slider* bar = _progress.get()) bar->set_value(0.1f);
        }
    }
    Debug::Log(" patch show updateview completed start checkupdate ");
    for (auto& provider : Addressables::ResourceProviders()) {
        if (!provider) continue;
        auto& p = *provider;
        // typeid matches the exact class only, which makes the static_cast below valid.
        if (typeid(p) == typeid(RemoteTextDataProvider)) {
            static_cast<RemoteTextDataProvider&>(p).DisableUpdate = false;
            break;
        }
    }
    // Must follow the loop above: with DisableUpdate still set, the provider would answer the hash
    // request from the local file.
    Addressables::CheckForCatalogUpdates().AddCompleted(
        Guarded([](Patch& p, const auto& c) { p.OnCheckCompleted(c); }));
}

void Patch::OnCheckCompleted(const AsyncResultHandle<std::vector<std::string>>& h) {
    bool ok = Succeeded(h);
    if (ok) Debug::Log(Format(" patch CheckOpCompleted count {0}", h.Result().size()));
    if (!ok) _updateWhy = h.OperationException();
    // Nothing newer; a catalog refused before says so itself.
    if (ok && h.Result().empty() && Addressables::RemoteCatalogHash() == Addressables::Catalog().hash())
        Debug::Note("content update: nothing new, the server offers the catalog in use (" +
                    Addressables::RemoteCatalogHash() + ")");
    _progressBaseValue = 0.1f;
    _progressTargetValue = 0.2f;
    // A failed check and an empty answer take the same way on. No operation handle has been set
    // here, so Update moves the bar to 0.2 over the one second set below.
    if (!ok || h.Result().empty()) {
        _progressAnimTime = 1;
        return GetWorldRes("common");
    }
    _updateOpHandle = Addressables::UpdateCatalogs(h.Result());
    _updateOpHandle.AddCompleted(Guarded([](Patch& p, const auto& u) { p.OnCatalogUpdated(u); }));
}

void Patch::OnCatalogUpdated(const AsyncResultHandle<bool>& h) {
    if (!Succeeded(h))
        _updateWhy = "the server's catalog " + Addressables::RemoteCatalogHash() + " could not be taken: " +
                     h.OperationException();
    _progressTargetValue = 0.3f;
    _progressBaseValue = 0.2f;
    _progressAnimTime = 1;
    Debug::Log(" patch update catalog finished");
    GetWorldRes("common");
}

void Patch::GetWorldRes(const std::string& label) {
    // Counted before the request, as the answer may come at once. A further label joins the same
    // list only if it is asked for before the count falls to zero.
    ++_resLabels;
    Addressables::LoadResourceLocationsAsync(label).AddCompleted(
        Guarded([](Patch& p, const auto& h) { p.OnLocations(h); }));
}

void Patch::OnLocations(const AsyncResultHandle<std::vector<ResourceLocation>>& h) {
    // A failed label adds nothing but is still counted down below, so it cannot hold up the
    // others.
    if (Succeeded(h)) _resList.insert(_resList.end(), h.Result().begin(), h.Result().end());
    Addressables::Release(h);
    if (--_resLabels == 0) OnResListReady();
}

void Patch::OnResListReady() {
    Debug::Log(Format(" patch get resList finished count {0}", _resList.size()));
    // With no locations there would be no size answer to carry the chain on.
    if (_resList.empty()) return LoadAppConfig();
    // Copied: answers may come at once, and the list must not move under the loop.
    std::vector<ResourceLocation> all = _resList;
    for (const ResourceLocation& l : all)
        Addressables::GetDownloadSizeAsync(l).AddCompleted(
            Guarded([l](Patch& p, const auto& h) { p.OnSizeAnswered(l, h); }));
}

// Runs once per location and acts on the last answer. A failed query counts as size 0, so the
// total still reaches the length of _resList.
void Patch::OnSizeAnswered(const ResourceLocation& location, const AsyncResultHandle<int64_t>& h) {
    int64_t size = Succeeded(h) ? h.Result() : 0;
    Addressables::Release(h);
    // Two locations in one bundle that both answer 500 add 500 once, and only the first is put on
    // the download list. An answer of 0 does not mark the bundle as counted.
    if (size > 0 && !_sizedBundles.insert(location.Bundle).second) size = 0;
    _needDownloadSize += size;
    ++_checkResCount;
    if (size > 0) _needUpdateResList.push_back(location);
    if (_checkResCount != static_cast<int>(_resList.size())) return;
    Debug::Log(Format(" patch check res update finished count {0} size {1}", _needUpdateResList.size(),
                      _needDownloadSize));
    if (_needUpdateResList.empty()) return LoadAppConfig();
    _progressBaseValue = 0.3f;
    _progressTargetValue = 0.8f;
    _updateOpHandle = Addressables::DownloadDependenciesAsync(_needUpdateResList, true);
    _updateOpHandle.AddCompleted(Guarded([](Patch& p, const auto& d) {
        // The failure is only noted; the chain goes on, and LoadAppConfig adds the text to its
        // warning.
        if (!Succeeded(d)) p._downloadError = d.OperationException();
        Debug::Log(" patch update res finished");
        p.LoadAppConfig();
    }));
}

void Patch::LoadAppConfig() {
    // A new catalog goes into use only with every bundle of the looked-up
    // labels in the cache; otherwise the old catalog and bundles stay, and the
    // next start tries again. It stays on trial until the scripts started.
    // One console line tells what came of the update; a catalog that goes
    // into use has it once the scripts started on it, or failed to.
    if (Addressables::HasPendingCatalog()) {
        // Gets the whole looked-up list, not just the locations that needed a download.
        if (Addressables::UseCatalogUpdate(_resList))
            Debug::Log(" patch new catalog in use");
        else
            Debug::LogWarning("content update " + Addressables::RemoteCatalogHash() + ": not used, " +
                              (_downloadError.empty() ? std::string("its bundles are not all downloaded")
                                                      : "its bundles are not all downloaded (" + _downloadError + ")") +
                              "; the catalog in use stays");
    } else if (!_updateWhy.empty()) {
        Debug::LogWarning("content update: none used, " + _updateWhy + "; the catalog in use stays");
    }
    _progressBaseValue = 0.8f;
    _progressTargetValue = 1.0f;
    _progressAnimTime = 5;
    // Held in a member so that the handle outlives this function while the load runs.
    _appConfig = std::make_shared<EzTextAsset>();
    // Weak: the handle keeps its callback, which must not keep the handle.
    std::weak_ptr<EzTextAsset> config = _appConfig;
    auto start = [config](TextAsset*) {
        auto* app = dynamic_cast<GameApp*>(App::Instance());
        if (!app) {
            Debug::LogError("the content update has no application object to start");
            return;
        }
        // Set before StartGame, so the configuration handle is in place when the game starts.
        app->AppConfig = config.lock();
        app->StartGame();
    };
    // The configuration is optional: content without one starts with an
    // empty handle, the same as a load that failed, and no error each run.
    if (!Addressables::IsInitialized() || !Addressables::Catalog().Find(kAppConfigKey)) return start(nullptr);
    _appConfig->Load(kAppConfigKey, start);
}

void Patch::TryDistroyUpdateView() {
    // The handle is emptied after the release, so a second call releases nothing; with the bar
    // forgotten, Update returns early.
    if (_updateView.IsValid()) Addressables::Release(_updateView);
    _updateView = {};
    _progress.reset();
}

void Patch::Update() {
    Slider* bar = _progress.get();
    if (UpdateFinish || !bar) return;
    if (_updateOpHandle.IsValid()) {
        // Maps the operation's progress into the step's range: from base 0.3 to target 0.8,
        // PercentComplete 0.5 gives 0.3 + 0.5 * 0.5 = 0.55. A finished operation yields the bar's
        // own value, so no new tween starts.
        float v = _updateOpHandle.IsDone()
                      ? bar->value()
                      : _progressBaseValue +
                            (_progressTargetValue - _progressBaseValue) * _updateOpHandle.PercentComplete();
        // The bar only moves forward here; a lower value is ignored.
        if (v > bar->value()) AnimateTo(v, 0.1f);
    } else if (_progressAnimTime > 0) {
        AnimateTo(_progressTargetValue, _progressAnimTime);
        // Marks the timed movement as started; otherwise each Update would kill the tween and
        // begin it anew.
        _progressAnimTime = -1;
    }
}
