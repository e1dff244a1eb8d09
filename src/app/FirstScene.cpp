/*
 * Builds the objects a run starts with and wires the process-wide services behind them, then hands
 * back pointers to the few the caller goes on using. The order matters: component kinds and
 * service hooks come first, then the cache path and the content catalog, then the global object,
 * cameras and canvas, and the managers last. Objects whose components need settings on waking are
 * created inactive, filled in and switched on afterwards. A downloaded catalog on trial is settled
 * from here too: the script host confirms it after the scripts' start, and a failed start refuses
 * it.
 */
#include "app/FirstScene.h"

#include "app/ComponentTypes.h"

#include <filesystem>
#include <string>

#include "assets/BundleMgr.h"
#include "assets/CommonResMgr.h"
#include "assets/GameObjPool.h"
#include "assets/Patch.h"
#include "assets/ResUnzip.h"
#include "assets/SceneLoader.h"
#include "assets/TemplateResMgr.h"
#include "framework/EzDebug.h"
#include "framework/GameApp.h"
#include "framework/Global.h"
#include "framework/TweenLibraryAdapter.h"
#include "game/store/ContentPack.h"
#include "net/HttpClient.h"
#include "net/NetInstall.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/addressables/RuntimeSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroDogManager.h"
#include "presentation/QoroUIText.h"
#include "scripting/LuaEntrance.h"
#include "scripting/LuaUtility.h"
#include "services/GameSdk.h"
#include "services/InstallServices.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "ui/DragIn.h"
#include "ui/IphoneXAdapter.h"
#include "ui/ThreeDCameraManager.h"
#include "ui/ViewLocator.h"

namespace {

// Layers are named from 1, so 4 gives "Layer1" to "Layer4".
constexpr int kViewLayers = 4;

// The new object is active, so T wakes inside AddComponent, before the caller can set a field. A
// component that needs its fields on waking has to go on an inactive object instead, as Global
// does.
template <class T>
T* Place(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
}

// The cast is unchecked: the object must have been created with a RectTransform, as
// CreateWith<RectTransform> does.
platform::RectTransform* Rect(platform::GameObject* go) {
    return static_cast<platform::RectTransform*>(go->transform());
}

// Anchors on the parent's opposite corners with a zero size delta make the child exactly as large
// as its parent, and keep it so on a resize: under a 1280 x 720 parent it is 1280 + 0 by 720 + 0.
platform::RectTransform* FullScreenChild(const std::string& name, platform::Transform* parent) {
    auto* rect = Rect(platform::GameObject::CreateWith<platform::RectTransform>(name, parent));
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_sizeDelta({});
    return rect;
}

// The content server named by the content's settings; empty for local-only content.
std::string ContentServer(const std::string& contentDir) {
    namespace fs = std::filesystem;
    fs::path file = fs::path(contentDir) / "settings.json";
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    if (!fs::exists(file, ec)) return {};
    auto settings = platform::RuntimeSettings::Load(file.string());
    // Settings that fail to load give the same empty answer as no file, so the start then skips
    // the content update.
    return settings ? settings->RemoteLoadPath : std::string();
}

// The main canvas, scaled from the 1280 x 720 design size, carrying the view
// layers as full-screen children.
platform::GameObject* BuildCanvas(Global& global) {
    auto* canvas = platform::GameObject::CreateWith<platform::RectTransform>("Canvas");
    canvas->SetActive(false);  // the layers are in place before the root wakes
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    scaler->set_uiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1280, 720});
    canvas->AddComponent<platform::GraphicRaycaster>();
    auto* locator = canvas->AddComponent<ViewLocator>();
    for (int i = 0; i < kViewLayers; ++i) {
        auto* layer = FullScreenChild("Layer" + std::to_string(i + 1), canvas->transform());
        locator->layers.emplace_back(layer);
        // The same layers go into a second list, the one the adaptScreen hook passes to
        // IphoneXAdapter. The drag layer is in neither list.
        global.uiRoots.emplace_back(layer);
    }
    // Dragged copies travel on a full-screen layer above every view.
    auto* dragLayer = FullScreenChild("DragLayer", canvas->transform());
    dragLayer->gameObject()->AddComponent<DragIn>()->rTrans = dragLayer;
    global.canvasScalers.emplace_back(scaler);
    global.canvasRectTransform = Rect(canvas);
    // Still inactive here: the caller switches it on after adding the update screen, if there is
    // one.
    return canvas;
}

// The sound manager with its 2D player template and its listener.
void BuildSound() {
    auto* root = platform::GameObject::Create("SoundManager");
    root->SetActive(false);  // the templates are in place before it wakes
    auto* manager = root->AddComponent<SoundManager>();
    auto* sound2d = platform::GameObject::Create("Sound2D", root->transform());
    sound2d->AddComponent<platform::AudioSource>();
    manager->templates.emplace_back(sound2d->AddComponent<SoundPlayer>());
    manager->listener = platform::GameObject::Create("Listener", root->transform())->transform();
    root->SetActive(true);
}

// The scripts' host, and the point where a start has run the scripts' entry
// module: a downloaded catalog on trial then becomes the one in use.
class ConfirmingScriptHost : public IScriptHost {
  public:
    void Init(std::function<void()> loaded) override { Inner().Init(std::move(loaded)); }
    void Start() override {
        Inner().Start();
        // Reached only when the inner Start returns; an exception leaves the catalog on trial,
        // where it can still be refused.
        platform::Addressables::ConfirmCatalogInUse();
    }
    void Update(float deltaTime, float unscaledDeltaTime) override { Inner().Update(deltaTime, unscaledDeltaTime); }
    void OnPause(bool pauseStatus) override { Inner().OnPause(pauseStatus); }
    void Relsease(bool callExit) override { Inner().Relsease(callExit); }

  private:
    // Looked up on each call, so creating the static host does not yet touch LuaEntrance.
    static IScriptHost& Inner() { return LuaEntrance::Instance(); }
};

}  // namespace

// Run calls this before it checks whether it has already restarted once, so the refusal is made
// even when no second restart follows.
bool FallBackFromFailedStart(const std::string& failure) {
    return platform::Addressables::RefuseCatalogOnTrial(failure);
}

FirstScene BuildFirstScene(const FirstSceneSettings& settings) {
    FirstScene scene;
    // Templates name their components by kind, so the kinds must be known before any template is
    // built.
    RegisterComponentTypes();
    QoroUIText::InstallLanguageRefresher();
    // The camera manager is created further down, so both callbacks look it up when called and do
    // nothing while there is none.
    QoroDogManager::SetModelCamera({[](platform::RenderTexture* texture) {
                                        if (ThreeDCameraManager* m = ThreeDCameraManager::Instance()) {
                                            m->RenderTexture = texture;
                                            m->RenderLoop();
                                        }
                                    },
                                    [] {
                                        if (ThreeDCameraManager* m = ThreeDCameraManager::Instance())
                                            m->BreakRenderTexture();
                                    }});
    InstallServices();
    InstallNetTasks();
    // AppServices keeps the bare address, so this adapter and the script host below are static to
    // outlive the call.
    static TweenLibraryAdapter tweens;
    AppServices::Get().tweens = &tweens;
    static ConfirmingScriptHost scriptHost;
    AppServices::Get().scriptHost = &scriptHost;
    LuaUtility::SetCrashReportLog(
        [](const std::string& text) { platform::AnalyticsSdk::Get().CrashLog(text); });
    platform::Caching::set_cachePath(platform::Application::persistentDataPath() + "/ContentCache");
    QoroGame::PrepareContentFolder(settings.contentDir);
    // A failure is only remembered here and reported once the scene stands.
    bool contentOk = platform::Addressables::Initialize(settings.contentDir);
    AppServices::Get().unpacker = &ResUnzip::Instance();

    // Installed before Global wakes; the lists it reads are filled by BuildCanvas, which also runs
    // before that.
    Global::hooks().adaptScreen = [](Global& g) {
        IphoneXAdapter::Instance().Adapt(g.canvasScalers, g.uiRoots);
    };
    AppServices::Get().layoutViewLayers = [] {
        if (ViewLocator* v = ViewLocator::Instance()) v->Adaptive();
    };

    // The global component's settings are in place before it wakes.
    auto* globalObj = platform::GameObject::Create("Global");
    globalObj->SetActive(false);
    scene.global = globalObj->AddComponent<Global>();

    scene.app = Place<GameApp>("App");
    auto* camera3d = Place<platform::Camera>("3D Camera");
    camera3d->gameObject()->AddComponent<ThreeDCameraManager>();
    auto* mainCamera = Place<platform::Camera>("Main Camera");
    scene.global->set_MainCamera(mainCamera);
    scene.global->set_MainCameraTrans(mainCamera->transform());
    platform::GameObject* canvas = BuildCanvas(*scene.global);
    // With a content server the start goes through the content update, whose
    // screen covers every view layer until the scripts hide it.
    if (!ContentServer(settings.contentDir).empty()) {
        // Added after BuildCanvas, so it follows the drag layer among the canvas's children.
        scene.updateViewParent = FullScreenChild("UpdateView", canvas->transform());
        // Patch wakes here, before its UpdateViewParent is set on the next line; its waking code
        // cannot count on that field.
        scene.patch = Place<Patch>("Patch");
        scene.patch->UpdateViewParent = scene.updateViewParent;
        scene.app->Patch = scene.patch;
    }
    // Global wakes before the canvas, with its cameras, scalers and view roots already set, so
    // components waking on the canvas find it ready.
    globalObj->SetActive(true);
    canvas->SetActive(true);
    // The asset layer's singletons outlive scene switches.
    platform::DontDestroyOnLoad(Place<BundleMgr>("BundleMgr")->gameObject());
    platform::DontDestroyOnLoad(Place<GameObjPool>("GameObjPool")->gameObject());
    Place<CommonResMgr>("CommonResMgr");
    Place<TemplateResMgr>("TemplateResMgr");
    Place<SceneLoader>("SceneLoader");
    Place<GameSdk>("GameSdk");
    Place<platform::EventSystem>("EventSystem");
    Place<HttpClient>("HttpClient");
    BuildSound();
    // Reported last, so the caller gets a whole scene either way; Run turns the recorded failure
    // into exit code 3.
    if (!contentOk) {
        EzDebug::LogError("content folder {0} has no readable catalog", settings.contentDir);
        platform::Application::Fail("the content folder " + settings.contentDir + " has no readable catalog");
    }
    return scene;
}
