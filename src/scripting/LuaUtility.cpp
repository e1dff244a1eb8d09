/*
 * Turns script calls into calls on the engine, the application's singletons and the game room.
 * Most members look up a singleton, step out quietly if it is missing, and pass the arguments on;
 * game requests go through one helper that insists on a room and reports refusals. Loads and
 * tweens outlive the call that starts them, so their callbacks are wrapped and their objects held
 * or weakly referenced until completion. Tweens that scripts may address later are entered in an
 * id map by ConfigTweener and leave it through their kill callback, while the others are started
 * without an id. Any change to a tween's kill or completion callback has to respect that
 * arrangement.
 */
#include "scripting/LuaUtility.h"

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "assets/AssetModel.h"
#include "assets/AssetModelFactory.h"
#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "assets/TextureAsset.h"
#include "framework/AsynExecWorker.h"
#include "framework/CachedClone.h"
#include "framework/EzDebug.h"
#include "game/response/RequestType.h"
#include "platform/engine/Debug.h"
#include "framework/FileUtility.h"
#include "framework/GameApp.h"
#include "framework/Global.h"
#include "framework/HardwareInfo.h"
#include "framework/UITools.h"
#include "framework/Utils.h"
#include "game/response/Request.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"
#include "net/AsyncImageDownload.h"
#include "net/NetUtil.h"
#include "net/NetUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualityPresets.h"
#include "platform/engine/Random.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/web/Reachability.h"
#include "presentation/QoroTweenPath.h"
#include "presentation/QoroTweenPathPrefab.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaEntrance.h"
#include "scripting/LuaOnce.h"
#include "services/GameSdk.h"
#include "sound/SoundManager.h"
#include "ui/DlgView.h"
#include "ui/SimpleAnim.h"
#include "ui/ViewLocator.h"
#include "ui/ThreeDCameraManager.h"

using QoroGame::BattleRoom;
using QoroGame::Request;
using QoroGame::RequestType;

namespace {

// Holds what must survive between calls but is not exposed on the class. ResetForTests replaces it
// as a whole, so a field added here is reset without further code.
struct FacadeState {
    // Empty until SetCrashReportLog installs a sink, so Log tests it before calling.
    std::function<void(const std::string&)> crashLog;
    // Template preloads in flight, owned here until they arrive.
    std::map<AssetModel*, std::unique_ptr<AssetModel>> preloads;
};

// The static is built on first use, which spares callers any dependence on the order in which
// other files' statics are set up.
FacadeState& State() {
    static FacadeState s;
    return s;
}

// An App of another kind and no App at all both make the cast null and end in the same
// logic_error. The member name serves the error text alone.
GameApp& TheGameApp(const char* member) {
    auto* app = dynamic_cast<GameApp*>(App::Instance());
    if (!app) throw std::logic_error(std::string(member) + " needs the game application");
    return *app;
}

// Turns a missing room into an exception, so callers can use the reference without a test of their
// own.
BattleRoom& Room() {
    BattleRoom* room = BattleRoom::Instance();
    if (!room) throw std::runtime_error("no game room");
    return *room;
}

// A refused request is normal play (a covered card, a wrong rank): the room
// logs it, and the console gets one plain line naming the script's call.
bool Send(const char* call, RequestType type, std::optional<int> pi0 = std::nullopt) {
    // The room is fetched first: without one this throws before any request object is made.
    BattleRoom& room = Room();
    auto request = Request::CreateRequest(type);
    // A request without a parameter carries 0, the same value as a click on table index 0; the
    // request type is what tells them apart. The optional itself is kept for the note below, which
    // prints "RequestClickCard(0)" for the click but "RequestUndo()" for the undo.
    request->PI0 = pi0.value_or(0);
    bool taken = room.ProcessRequest(request);
    if (!taken && platform::Debug::EchoesToConsole())
        platform::Debug::EchoNote(platform::Format("{0}({1}) refused: {2}", call,
                                                   pi0 ? std::to_string(*pi0) : std::string(),
                                                   QoroGame::ResultCodeName(request->ResultCode())));
    // A refusal is an ordinary false here, while a missing room has already left through the
    // exception.
    return taken;
}

}  // namespace

// Application services.

void LuaUtility::SetPlayerPrefsString(const std::string& key, const std::string& value) {
    platform::PlayerPrefs::SetString(key, value);
}

void LuaUtility::HidePatchView() {
    GameApp& app = TheGameApp("HidePatchView");
    // The cast gives null both when no patch object exists and when the object does not implement
    // IPatch, so the next test covers both.
    auto* patch = dynamic_cast<IPatch*>(app.Patch.get());
    if (!patch) return;  // no content update, no update view
    patch->SetUpdateFinish(true);
    patch->TryDistroyUpdateView();
}

std::string LuaUtility::GetAppConfig() {
    GameApp& app = TheGameApp("GetAppConfig");
    // Before the config asset has been loaded the script gets an empty string instead of an error.
    if (!app.AppConfig || !app.AppConfig->Asset()) return {};
    std::vector<uint8_t> plain = FileUtility::FileDecrypt(app.AppConfig->Asset()->bytes(), false);
    // Builds the string from the byte range, so its length comes from the vector and a zero byte
    // does not cut the text short.
    return {plain.begin(), plain.end()};
}

void LuaUtility::SaveStr(const std::string& text, const std::string& fileName, bool encrypt) {
    FileUtility::SaveStrToFile(text, fileName, encrypt);
}

void LuaUtility::ManualUpdateLog(const std::string& text) { EzDebug::Log(text); }

// Levels 0 to 6 index the type table. A level outside it, such as -1 or 7, skips the console and
// the log file, yet the text still reaches the crash sink below because that call stands outside
// the range test.
void LuaUtility::Log(int level, const std::string& text) {
    if (level >= 0 && level < static_cast<int>(Lua2CSharpLogTypes.size())) {
        LogType type = Lua2CSharpLogTypes[static_cast<size_t>(level)];
        // The framework logger writes the file only: warnings and errors also
        // reach the console, and an error line stops a strict run.
        platform::Debug::Echo(type, text);
        // The second argument is an empty argument list: the text is already complete.
        if (ILogger* logger = EzDebug::Logger()) logger->Log(text, {}, type);
    }
    if (State().crashLog) State().crashLog(text);
}

// The pool is emptied before the bundles are collected, so whatever the pool lets go of is already
// released when the collection runs. Without emptyPool the pooled objects stay and just the
// bundles are collected.
void LuaUtility::Gc(bool emptyPool) {
    if (emptyPool)
        if (GameObjPool* pool = GameObjPool::Instance()) pool->Clear();
    if (BundleMgr* bundles = BundleMgr::Instance()) bundles->GC(true);
}

// The image cache is deleted before the quit is requested, so the clean-up does not depend on code
// running during shutdown.
void LuaUtility::GameQuit() {
    AsyncImageDownload::DeleteImageCacheDir();
    platform::Application::Quit();
}

// Quality presets.

std::string LuaUtility::GetHardwareInfo() { return HardwareInfo::Instance().GetInfo(); }

// The score has to be calculated before scoreLev is read. Any level other than MID or HIGH falls
// to LOW, so an unrecognised device starts with the cheapest preset.
int LuaUtility::GetDefaultQuality() {
    HardwareInfo& info = HardwareInfo::Instance();
    info.CalculateHardwareScore();
    switch (info.scoreLev) {
        case HardwareInfo::EScore::MID: return static_cast<int>(GameQuality::MID);
        case HardwareInfo::EScore::HIGH: return static_cast<int>(GameQuality::HIGH);
        default: return static_cast<int>(GameQuality::LOW);
    }
}

// Applies both halves of a preset: render settings and resolution first, then the terrain
// settings, which need an active terrain.
void LuaUtility::SetQuality(int quality) {
    InitQuality(quality);
    RefreshQuality(quality);
}

// Sets the render options and scales the current screen size by the preset's factor. The products
// are cut to whole pixels: MID on a 1920 by 1080 screen asks for 1632 by 918.
void LuaUtility::InitQuality(int quality) {
    using platform::ShadowQuality;
    using platform::ShadowResolution;
    platform::RenderQuality& r = platform::QualityPresets::render();
    float factor = 1;
    switch (static_cast<GameQuality>(quality)) {
        case GameQuality::MID:
            r.globalMaximumLOD = 400;
            r.masterTextureLimit = 1;
            r.shadows = ShadowQuality::HardOnly;
            r.shadowResolution = ShadowResolution::Low;
            r.shadowCascades = 0;
            r.shadowDistance = 40;
            factor = 0.85f;
            break;
        // Shadows are switched off here, so their resolution, cascades and distance are not
        // written and keep the values of the preset before.
        case GameQuality::LOW:
            r.globalMaximumLOD = 300;
            r.masterTextureLimit = 2;
            r.shadows = ShadowQuality::Disable;
            factor = 0.7f;
            break;
        // Serves HIGH and also any number outside the enum; the factor stays 1. This differs from
        // GetDefaultQuality, whose fallback is LOW.
        default:
            r.globalMaximumLOD = 500;
            r.masterTextureLimit = 0;
            r.shadows = ShadowQuality::All;
            r.shadowResolution = ShadowResolution::High;
            r.shadowCascades = 2;
            r.shadowDistance = 40;
            break;
    }
    using platform::Screen;
    Screen::SetResolution(static_cast<int>(static_cast<float>(Screen::width()) * factor),
                          static_cast<int>(static_cast<float>(Screen::height()) * factor));
}

// Nothing is remembered when no terrain is active, so this must be called again once a terrain has
// appeared. The numbers are matched as in InitQuality, with unknown ones treated as HIGH.
void LuaUtility::RefreshQuality(int quality) {
    platform::TerrainQuality* terrain = platform::QualityPresets::activeTerrain();
    if (!terrain) return;
    switch (static_cast<GameQuality>(quality)) {
        case GameQuality::MID: *terrain = {120, 230, true}; break;
        case GameQuality::LOW: *terrain = {200, 30, false}; break;
        default: *terrain = {50, 1000, true}; break;
    }
}

// Views and assets.

void LuaUtility::LoadView(const std::string& key, lua::Function callback, int layer) {
    // Without a locator the call ends here and the callback is dropped without being run.
    ViewLocator* views = ViewLocator::Instance();
    if (!views) return;
    // The scripts count layers from 1.
    views->LoadView(key, LuaOnce<const std::shared_ptr<DlgView>&>(std::move(callback)), layer - 1);
}

// Loads a panel ahead of its use, then releases the model and tells the script. No handle is
// returned; the model lives in the preload map until its load callback removes it.
void LuaUtility::PerLoadPanel(const std::string& key, lua::Function callback) {
    std::unique_ptr<AssetModel> model = AssetModelFactory::CreateModel(key);
    // Taken before the move below empties the unique_ptr; it serves as the map key and as the
    // callback's way back to the model.
    AssetModel* raw = model.get();
    // The model must be in the map before Load starts. A load that completes at once would
    // otherwise find no entry to erase, and the model would need another owner while loading.
    State().preloads.emplace(raw, std::move(model));
    raw->Load([raw, callback = std::move(callback)] {
        lua::Function done = callback;  // the handle and this function go below
        // Release comes before the erase, because erasing the entry destroys the model and leaves
        // raw dangling. The script runs last, so a PendingPreloads call inside it no longer counts
        // this panel.
        raw->Release(true);
        State().preloads.erase(raw);
        done.Call();
    });
}

void LuaUtility::PerLoadTexture(std::shared_ptr<TextureAsset>& texture, const std::string& key,
                                lua::Function callback) {
    // The caller's handle is replaced before loading starts, so the script holds the new asset
    // while it is still on its way, and the old asset loses this owner.
    texture = std::make_shared<TextureAsset>();
    std::function<void()> done = LuaOnce<>(std::move(callback));
    // The loaded texture is not passed to the script, which reads it through the handle it already
    // has.
    texture->Load(key, [done](platform::Texture2D*) {
        if (done) done();
    });
}

// Returns the model straight away, before its object need exist; reparenting and the callback
// follow when the load completes.
std::shared_ptr<AssetModel> LuaUtility::LoadAssetModel(const std::string& key, platform::Component* parent,
                                                       lua::Function callback) {
    std::shared_ptr<AssetModel> model = AssetModelFactory::CreateModel(key);
    // The load callback holds the model weakly. A strong pointer stored inside the model's own
    // callback would make the model keep itself alive after the caller let go.
    std::weak_ptr<AssetModel> weak = model;
    // Tested again at completion, since the parent may be gone by then. Without a parent the model
    // stays where it was loaded, and the callback still runs.
    platform::Ref<platform::Transform> under = parent ? parent->transform() : nullptr;
    std::function<void()> done = LuaOnce<>(std::move(callback));
    model->Load([weak, under, done] {
        std::shared_ptr<AssetModel> self = weak.lock();
        if (platform::Transform* t = self ? self->Trans() : nullptr; t && under) {
            // The local scale is read before the move to the new parent and written back
            // afterwards, so the model keeps it whatever the reparenting did to keep its world
            // placement.
            platform::Vector3 scale = t->localScale();
            t->SetParent(under.get(), true);
            t->set_localScale(scale);
        }
        if (done) done();
    });
    return model;
}

platform::Vector2 LuaUtility::GetScreenSize() {
    ViewLocator* views = ViewLocator::Instance();
    // A missing locator yields a zero size, so callers that divide by it must check first.
    return views ? views->ScreenSize() : platform::Vector2{};
}

// Card-game requests.

void LuaUtility::RequestCreateGame(int level, int difficulty, const std::vector<int>& selectSkills,
                                   std::function<void(bool)> callback) {
    // Does not go through Send, as it creates the room that the other requests need. The skill
    // list is passed by address, and that address is good for the duration of this call alone.
    BattleRoom::NewBattleRoom(level, difficulty, &selectSkills, std::move(callback));
}

// The four requests from here to RequestShowFinish drop the room's answer: the script is not told
// of a refusal, which shows up just in the console note. Those below that return bool hand the
// answer on.
void LuaUtility::RequestStartGame() { Send("RequestStartGame", RequestType::StartGame); }
void LuaUtility::RequestShowTable() { Send("RequestShowTable", RequestType::ShowTable); }
void LuaUtility::RequestShowBottom() { Send("RequestShowBottom", RequestType::ShowBottom); }
void LuaUtility::RequestShowFinish() { Send("RequestShowFinish", RequestType::DealOver); }
bool LuaUtility::RequestClickCard(int tableIndex) { return Send("RequestClickCard", RequestType::ClickCard, tableIndex); }
bool LuaUtility::RequestClickSupply() { return Send("RequestClickSupply", RequestType::SupplyCard); }
bool LuaUtility::RequestUndo() { return Send("RequestUndo", RequestType::Undo); }
bool LuaUtility::RequestAddFiveCard() { return Send("RequestAddFiveCard", RequestType::BuyBottomCards); }
bool LuaUtility::RequestAddSuperCard() { return Send("RequestAddSuperCard", RequestType::BuySuper); }
bool LuaUtility::RequestUseWindmillCard() { return Send("RequestUseWindmillCard", RequestType::ActiveWindmill); }

// Calls the room directly instead of sending a Request. The room's answer is wrapped in a response
// and handed to the bound game API; if none is bound, the room has still carried out the step.
void LuaUtility::RequestStopGame(bool active) {
    BattleRoom& room = Room();
    QoroGame::ResponsePtr op = active ? room.OnClickQuit() : room.OnClickEndGame();
    auto response = std::make_shared<QoroGame::QoroResponse>(std::move(op));
    if (QoroGame::IGameApi* api = QoroGame::IGameApi::Bound()) api->HandleResponse(response);
}

// Sound.

void LuaUtility::LoadLevelSound(const std::string& key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->LoadLevelModel(key);
}

void LuaUtility::LoadCommonSound(const std::string& key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->LoadCommonModel(key);
}

void LuaUtility::UnLoadLevelSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->UnLoadLevelModel();
}

void LuaUtility::UnLoadCommonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->UnLoadCommonModel();
}

SoundPlayer* LuaUtility::PlaySound2D(const std::string& clipName, bool loop) {
    SoundManager* sound = SoundManager::Instance();
    // The script must cope with null here, both from a missing manager and from whatever the
    // manager answers.
    return sound ? sound->PlaySound2D(clipName, loop) : nullptr;
}

void LuaUtility::PlayBG(const std::string& key, bool loop) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBG(key, loop);
}

void LuaUtility::SoundShutDown(SoundPlayer* player, bool isRecycle) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ShutDownPlayer(player, isRecycle);
}

void LuaUtility::MuteSoundEffect(bool mute) {
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteSoundEffect(mute);
}

void LuaUtility::MuteBg(bool mute) {
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteBg(mute);
}

// Platform calls.

void LuaUtility::GotoComment(const std::string& appId) {
    Utils::OpenAppStore(appId);
}

void LuaUtility::GotoStore(const std::string& appId) {
    Utils::OpenAppStore(appId);
}

int LuaUtility::GetNetReachable() {
    using platform::NetworkReachability;
    // Ping relies on 0 meaning no network, so the default branch, which also takes any unlisted
    // state, must keep that value.
    switch (platform::Reachability::internetReachability()) {
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return 1;
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return 2;
        default:
            return 0;
    }
}

int LuaUtility::GetPlatform() {
    return static_cast<int>(platform::Application::platform());
}

int LuaUtility::GetSystemLanguage() { return platform::Application::systemLanguage(); }

void LuaUtility::ThreeDCameraEnable(bool enable) {
    if (ThreeDCameraManager* manager = ThreeDCameraManager::Instance()) manager->SetCameraEnable(enable);
}

void LuaUtility::GetIpByUrl(const std::string& url, lua::Function callback, bool ipv6) {
    // Only the scheme goes: whatever follows the host stays part of the name.
    std::string_view host = url;
    for (std::string_view scheme : {"https://", "http://"})
        if (host.starts_with(scheme)) host.remove_prefix(scheme.size());
    // The view merely borrows the caller's url, so the name is copied into its own string for a
    // lookup that may go on after this call returns.
    AsynExecWorker::Instance().GetIpFromUrl(
        std::string(host), ipv6, LuaCallback<const std::optional<std::string>&>(std::move(callback)));
}

// Answers false and -1 at once when there is no network; otherwise the callback goes to a
// coroutine that outlives this call.
void LuaUtility::Ping(const std::string& address, int timeOut, lua::Function callback) {
    auto done = LuaCallback<bool, int>(std::move(callback));
    if (GetNetReachable() == 0) {
        if (done) done(false, -1);
        return;
    }
    // The coroutine needs the application to run it. Without one no ping is started and the
    // callback is not called.
    if (App* app = App::Instance())
        app->StartCoroutine(NetUtility::PingIp(address, static_cast<float>(timeOut), done));
}

void LuaUtility::SendMessage(const std::string& to, const std::string& subject, const std::string& body,
                             lua::Function callback) {
    // Subject and body are escaped because they sit in the query part: an ampersand in the body
    // would otherwise start a new field.
    platform::Application::OpenURL(platform::Format("sms:{0}?subject={1}&body={2}", to,
                                                    Utils::EscapedUrl(subject), Utils::EscapedUrl(body)));
    // Runs as soon as the URL has been handed over, so it says nothing about whether the message
    // was sent. SendEmail does the same.
    callback.Call();
}

void LuaUtility::SendEmail(const std::string& to, const std::string& subject, const std::string& body,
                           lua::Function callback) {
    platform::Application::OpenURL(platform::Format("mailto:{0}?subject={1}&body={2}", to,
                                                    Utils::EscapedUrl(subject), Utils::EscapedUrl(body)));
    callback.Call();
}

// An empty url opens nothing, but the callback runs all the same, so a script waiting on it can go
// on.
void LuaUtility::OpenBrowser(const std::string& url, lua::Function callback) {
    if (!url.empty()) platform::Application::OpenURL(url);
    callback.Call();
}

std::optional<std::string> LuaUtility::GetOsInfo() {
    GameSdk* sdk = GameSdk::Instance();
    return sdk ? std::optional(sdk->GetDeviceInfo()) : std::nullopt;
}

std::optional<std::string> LuaUtility::GetMachineInformation() {
    GameSdk* sdk = GameSdk::Instance();
    return sdk ? std::optional(sdk->GetMachineInformation()) : std::nullopt;
}

void LuaUtility::AsyncDownloadAndSetImage(platform::Component* image, const std::string& url,
                                          const std::string& id) {
    component_args::Require<platform::Image>(image, "Image");
    AsyncImageDownload::Instance()->AsyncSetImage(url, id, image);
}

void LuaUtility::DeleteDownloadFile() {
    AsyncImageDownload::DeleteImageCacheDir();
}

// Protocols, texts and camera.

uint32_t LuaUtility::MsgName2MsgId(const std::string& name) {
    return NetUtil::MsgName2MsgId(std::string_view(name));
}

std::optional<std::vector<uint8_t>> LuaUtility::LoadProto(const std::string& name) {
    return LuaEntrance::Instance().LoadProto(name);
}

void LuaUtility::ChangeLanguage() {
    UITools::ChangeLanguage();
}

// Tween registry.

int LuaUtility::GenTweenId() {
    // Ids start at 1, which leaves 0 free to mean that no tween was started. After 2147483646 the
    // increment reaches INT_MAX and wraps to 1 at once, so INT_MAX is not handed out and the
    // counter cannot overflow.
    if (++_tweenerId == INT_MAX) _tweenerId = 1;
    return _tweenerId;
}

// Puts a freshly created tween under a new id and sets its kill, delay and completion. Members
// that return an id end here, and an entry normally lasts until the tween is killed.
int LuaUtility::ConfigTweener(platform::Tween& tween, float delay, lua::Function callback) {
    int id = GenTweenId();
    // After the counter has wrapped, a long-lived tween may still hold the id. The new tween is
    // then killed so it does not run without an id, and this happens before its removal callback
    // is set, so the older entry stays in the map.
    if (!_idToTweenerDic.emplace(id, platform::TweenRef(tween)).second) {
        tween.Kill();
        throw std::logic_error(platform::Format("tween id {0} is still in use", id));
    }
    // This callback is what keeps the map in step with the live tweens. Code that sets another
    // kill callback on a registered tween has to call this one too, as SetTweenOnKill does.
    tween.OnKill([id] { _idToTweenerDic.erase(id); });
    // Scripts give milliseconds and the tween takes seconds: 250 becomes 0.25.
    if (delay != 0) tween.SetDelay(delay * 0.001f);
    // An empty callback leaves alone a completion the caller has already set, which DoCoin depends
    // on.
    if (callback) tween.OnComplete(LuaCallback<>(std::move(callback)));
    return id;
}

namespace {

// The live tween of a registered id, or null.
platform::Tween* Registered(int id) {
    // Clears out stale entries as it looks them up, so the caller gets either a usable tween or
    // null, and a dead id does not linger once it has been asked about.
    auto it = LuaUtility::_idToTweenerDic.find(id);
    if (it == LuaUtility::_idToTweenerDic.end()) return nullptr;
    if (platform::Tween* t = it->second.get()) return t;
    LuaUtility::_idToTweenerDic.erase(it);  // dropped without a kill (the library was reset)
    return nullptr;
}

platform::RectTransform* RectOf(platform::Component* com) {
    // Null covers both a null component and one whose transform is not a RectTransform; callers
    // treat the two alike and start nothing.
    return com ? dynamic_cast<platform::RectTransform*>(com->transform()) : nullptr;
}

platform::RotateMode RotateModeOf(int mode) {
    // Checked before the cast, since static_cast would let any number through: 3 passes, 4 throws.
    if (mode < 0 || mode > 3)
        throw std::invalid_argument(platform::Format("rotate mode {0} is out of range", mode));
    return static_cast<platform::RotateMode>(mode);
}

// The ease, delay and completion of a tween the scripts cannot address.
void Finish(platform::Tween& t, float delay, lua::Function callback) {
    if (delay != 0) t.SetDelay(delay * 0.001f);
    if (callback) t.OnComplete(LuaCallback<>(std::move(callback)));
}

}  // namespace

// True from registration to kill, so a tween still waiting out its delay counts as well.
bool LuaUtility::IsTweening(int id) {
    return Registered(id) != nullptr;
}

void LuaUtility::KillTweenById(int id) {
    // Lets scripts pass on the 0 that means nothing was started, without a lookup.
    if (id < 1) return;
    // The map is not touched here: the kill runs the callback set in ConfigTweener, which erases
    // the entry.
    if (platform::Tween* t = Registered(id); t && t->IsActive()) t->Kill(false);
}

// Works by target, not by id, and looks for the component's transform. DoAlpha, DoCoin and
// DoSliderAnim set the graphic, text or slider as the target of their tweens instead.
void LuaUtility::KillAllTween(platform::Component* com) {
    if (!com) throw component_args::NilComponent();
    platform::Tweens::KillByTarget(com->transform(), false);
}

void LuaUtility::SetTweenOnKill(int id, lua::Function callback) {
    platform::Tween* t = Registered(id);
    // An empty callback changes nothing: it does not clear one set earlier.
    if (!t || !callback) return;
    // Behind the registry's own removal.
    platform::TweenCallback removal = t->onKill();
    // The removal runs first, so IsTweening already answers false for this id inside the script's
    // callback. A second call wraps the first, giving the order removal, first script, second
    // script.
    t->OnKill([removal, script = LuaCallback<>(std::move(callback))] {
        if (removal) removal();
        script();
    });
}

void LuaUtility::SetTweenEase(int id, int ease) {
    if (platform::Tween* t = Registered(id)) t->SetEase(platform::Easing::FromNumber(ease));
}

void LuaUtility::SetTweenAnimationCurve(int id, platform::Component* com, const std::string& curveName) {
    // The id is looked up before the component, so a null component raises its error just when the
    // tween is live.
    platform::Tween* t = Registered(id);
    if (!t) return;
    // The 2 is the component's place among the script's arguments, for the error that a null one
    // raises.
    auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim", 2);
    if (!anim) return;
    // The tween keeps its own copy: the component may go before the tween ends.
    if (const platform::AnimationCurve* curve = anim->GetAnimationCurve(curveName)) t->SetEase(*curve);
}

// Tweens answering an id.

int LuaUtility::DoCanvasFade(platform::Component* com, float duration, float start, float end, float delay,
                             lua::Function callback) {
    auto* group = GetComponent<platform::CanvasGroup>(com, "CanvasGroup");
    if (!group) return 0;
    // Applied at once, not after the delay, so the group shows the start value while the tween
    // waits.
    group->set_alpha(start);
    return ConfigTweener(platform::Tweens::Fade(group, end, duration), delay, std::move(callback));
}

// Fades a graphic if there is one, else a canvas group, and in each case prefers the component
// itself over another on its object. Answers 0 when neither is found.
int LuaUtility::DoAlpha(platform::Component* com, float duration, float start, float end, float delay,
                        lua::Function callback) {
    if (!com) return 0;
    auto* graphic = dynamic_cast<platform::Graphic*>(com);
    if (!graphic) graphic = com->GetComponent<platform::Graphic>();
    if (graphic) {
        // The whole colour is read and written back so that red, green and blue survive the change
        // of alpha.
        platform::Color c = graphic->color();
        c.a = start;
        graphic->set_color(c);
        auto& tween =
            platform::Tweens::ToAlpha([graphic] { return graphic->color(); },
                                      [graphic](platform::Color v) { graphic->set_color(v); }, end, duration);
        // A tween built from a getter and a setter does not know which object it works on, so the
        // target is named for kills by target.
        tween.SetTarget(graphic);
        return ConfigTweener(tween, delay, std::move(callback));
    }
    auto* group = dynamic_cast<platform::CanvasGroup*>(com);
    if (!group) group = com->GetComponent<platform::CanvasGroup>();
    if (!group) return 0;
    group->set_alpha(start);
    return ConfigTweener(platform::Tweens::Fade(group, end, duration), delay, std::move(callback));
}

int LuaUtility::DoAnchorPos(platform::Component* com, float duration, float x, float y, float delay,
                            lua::Function callback) {
    platform::RectTransform* rt = RectOf(com);
    if (!rt) return 0;
    return ConfigTweener(platform::Tweens::AnchorPos(rt, {x, y}, duration), delay, std::move(callback));
}

int LuaUtility::DoAnchorPosX(platform::Component* com, float duration, float x, float delay,
                             lua::Function callback) {
    platform::RectTransform* rt = RectOf(com);
    if (!rt) return 0;
    return ConfigTweener(platform::Tweens::AnchorPosX(rt, x, duration), delay, std::move(callback));
}

int LuaUtility::DoAnchorPosY(platform::Component* com, float duration, float y, float delay,
                             lua::Function callback) {
    platform::RectTransform* rt = RectOf(com);
    if (!rt) return 0;
    return ConfigTweener(platform::Tweens::AnchorPosY(rt, y, duration), delay, std::move(callback));
}

int LuaUtility::DoScale(platform::Component* com, float duration, float scale, float delay,
                        lua::Function callback) {
    if (!com) return 0;
    return ConfigTweener(platform::Tweens::Scale(com->transform(), scale, duration), delay,
                         std::move(callback));
}

int LuaUtility::DoRotate(platform::Component* com, float duration, float x, float y, float z, float delay,
                         lua::Function callback) {
    if (!com) return 0;
    return ConfigTweener(platform::Tweens::Rotate(com->transform(), {x, y, z}, duration), delay,
                         std::move(callback));
}

int LuaUtility::DoShake(platform::Component* com, float duration, int x, int y, int vibrato, int randomness,
                        float delay, lua::Function callback) {
    platform::RectTransform* rt = RectOf(com);
    if (!rt) return 0;
    platform::Vector2 strength{static_cast<float>(x), static_cast<float>(y)};
    auto& tween = platform::Tweens::ShakeAnchorPos(rt, duration, strength, vibrato,
                                                   static_cast<float>(randomness), false, true);
    return ConfigTweener(tween, delay, std::move(callback));
}

int LuaUtility::DoCoin(platform::Component* com, int oldNum, int newNum, float duration, int tweenId,
                       lua::Function callback) {
    auto* text = GetComponent<platform::Text>(com, "Text");
    if (!text) return tweenId;
    // Stops the previous count on this label so that two tweens do not write to it in turn. It
    // comes after the text check, because a call without a text must leave that tween running.
    KillTweenById(tweenId);
    // The steps and the completion test this reference, since the label may be destroyed while the
    // count is running.
    platform::Ref<platform::Text> label = text;
    // Rounds down, so a count from 0 to 10 that stands at 3.7 shows 3, and 10 appears when the
    // value arrives there.
    auto show = [label](float v) {
        if (label) label->set_text(Utils::ChangeNumToMoneyFormat(static_cast<int64_t>(std::floor(v))));
    };
    // The running value is shared by getter and setter, as both lambdas outlive this call. It
    // starts at oldNum, but the text is not written until the first step.
    auto shown = std::make_shared<float>(static_cast<float>(oldNum));
    auto& tween = platform::Tweens::To([shown] { return *shown; },
                                       [shown, show](float v) {
                                           *shown = v;
                                           show(v);
                                       },
                                       static_cast<float>(newNum), duration);
    tween.SetTarget(text);
    // Writes the end value from the integer and not from the float, which cannot hold every int:
    // 16777217 would come out as 16777216. The script runs after the text is final.
    tween.OnComplete([label, newNum, script = LuaCallback<>(std::move(callback))] {
        if (label) label->set_text(Utils::ChangeNumToMoneyFormat(newNum));
        if (script) script();
    });
    // The script's callback is already inside the completion above. Passing an empty one here
    // keeps ConfigTweener from replacing that completion.
    return ConfigTweener(tween, 0, {});
}

int LuaUtility::DoPath(QoroTweenPath* path, float duration, float delay, lua::Function callback) {
    // A path whose object is gone has nothing to move.
    if (!path || !path->MoveTran) return 0;
    auto& tween = platform::Tweens::LocalPath(path->MoveTran.get(), path->Path, duration,
                                              platform::PathType::Linear, 10);
    return ConfigTweener(tween, delay, std::move(callback));
}

// Tweens the scripts cannot address.

void LuaUtility::DoSliderAnim(platform::Component* com, float duration, float value, lua::Function callback) {
    auto* slider = GetComponent<platform::Slider>(com, "Slider");
    if (!slider) return;
    // Ends an earlier animation of this slider, which is found through the target set below, so
    // that two tweens do not pull the value in different directions.
    platform::Tweens::KillByTarget(slider);
    auto& tween = platform::Tweens::To([slider] { return slider->value(); },
                                       [slider](float v) { slider->set_value(v); }, value, duration);
    tween.SetTarget(slider);
    Finish(tween, 0, std::move(callback));
}

void LuaUtility::DoAnchorPosWithEase(platform::Component* com, float duration, float x, float y, int ease,
                                     float delay, lua::Function callback) {
    platform::RectTransform* rt = RectOf(com);
    if (!rt) return;
    auto& tween = platform::Tweens::AnchorPos(rt, {x, y}, duration);
    Finish(tween, delay, std::move(callback));
    tween.SetEase(platform::Easing::FromNumber(ease));
}

void LuaUtility::DoWidth(platform::Component* com, float duration, float width, bool keepAnchorPos) {
    auto* rt = dynamic_cast<platform::RectTransform*>(com);
    if (!rt) rt = RectOf(com);
    if (!rt) return;
    // The height aimed at is the one read now, so the tween changes the width alone.
    auto& tween = platform::Tweens::SizeDelta(rt, {width, rt->sizeDelta().y}, duration);
    // The position is captured once, when the tween is made, and written back on each update,
    // undoing any shift during the resize.
    if (keepAnchorPos) tween.OnUpdate([rt, pos = rt->anchoredPosition()] { rt->set_anchoredPosition(pos); });
}

void LuaUtility::DoRotateWithRotateMode(platform::Component* com, float duration, float x, float y, float z,
                                        int rotateMode, float delay, lua::Function callback) {
    if (!com) return;
    // Converted before the tween is created, so a bad number throws without leaving a tween
    // running.
    platform::RotateMode mode = RotateModeOf(rotateMode);
    Finish(platform::Tweens::Rotate(com->transform(), {x, y, z}, duration, mode), delay, std::move(callback));
}

void LuaUtility::DoRotateZWithRotateMode(platform::Component* com, float duration, float z, int rotateMode,
                                         int ease, float delay, lua::Function callback) {
    if (!com) return;
    platform::RotateMode mode = RotateModeOf(rotateMode);
    platform::Transform* t = com->transform();
    // The current local x and y angles are part of the end rotation, so z is the one angle the
    // script changes.
    platform::Vector3 local = t->localRotation().eulerAngles();
    auto& tween = platform::Tweens::Rotate(t, {local.x, local.y, z}, duration, mode);
    Finish(tween, delay, std::move(callback));
    tween.SetEase(platform::Easing::FromNumber(ease));
}

// Turns an object about the vertical axis to face the target, taking the target's position once,
// at the start. The height difference is left out, so the object does not tilt.
void LuaUtility::DoTransformLookat(platform::GameObject* go, platform::GameObject* target, float time,
                                   lua::Function callback) {
    if (!go || !target) return;
    // The flat part of the direction gives the turn: a target straight along +z needs 0 degrees,
    // one along +x gives atan2(1, 0), about 1.5708 radians or 90 degrees, and one along -x gives
    // -90.
    platform::Vector3 dir = target->transform()->position() - go->transform()->position();
    // Looking along the flat direction with the world's up axis is a turn about
    // that axis alone; no direction keeps the identity.
    float yaw = dir.x == 0 && dir.z == 0 ? 0 : std::atan2(dir.x, dir.z) * 57.29578f;
    // The trip through a quaternion and back gives the engine's own form of the angle, which may
    // differ from the yaw put in.
    platform::Vector3 euler = platform::Quaternion::Euler(0, yaw, 0).eulerAngles();
    Finish(platform::Tweens::Rotate(go->transform(), euler, time), 0, std::move(callback));
}

void LuaUtility::DorouletteRotateAnim(platform::Component* /*com*/, float /*duration*/, float /*rotateZ*/,
                                      lua::Function callback) {
    callback.Call();
}

// Scatters clones of the item around a start point and flies each to the target, removing it on
// arrival. No id is returned and no callback is taken, so the script cannot follow them.
void LuaUtility::PlayItemToTargetPos(platform::Component* item, platform::Component* parent,
                                     platform::Component* target, int count, float range, float duration,
                                     platform::Component* position) {
    if (!item || !target || count <= 0) return;
    platform::Transform* under = parent ? parent->transform() : nullptr;
    // Read once, so the clones fly to where the target was at the call even if it moves meanwhile.
    platform::Vector3 to = target->transform()->position();
    for (int i = 0; i < count; ++i) {
        platform::GameObject* copy = CachedClone::CloneObj(item->gameObject());
        // A failed clone is skipped and the rest still fly, so fewer than count may appear.
        if (!copy) continue;
        platform::Transform* t = copy->transform();
        t->SetParent(under, true);
        // A random point in the unit circle times range: with range 50 a clone starts at most 50
        // units from the centre, in x and y. The centre is position when given, else the world
        // origin.
        platform::Vector2 circle = platform::Random::insideUnitCircle() * range;
        platform::Vector3 from{circle.x, circle.y, 0};
        if (position) from = position->transform()->position() + from;
        // Checked on completion, because the clone may have been destroyed by other means during
        // its flight.
        platform::Ref<platform::GameObject> ref = copy;
        auto& tween = platform::Tweens::To([from] { return from; },
                                           [t](platform::Vector3 p) { t->set_position(p); }, to, duration);
        tween.SetTarget(t).SetEase(platform::Ease::OutSine);
        tween.OnComplete([ref] {
            if (ref) CachedClone::RemoveClone(ref.get(), true);
        });
    }
}

void LuaUtility::PlayerButtlePos(platform::Component* com, platform::Component* target, float duration) {
    if (!com || !target) return;
    // The end point is the target's position at the moment of the call; a target that moves
    // afterwards is not followed.
    platform::Tweens::Move(com->transform(), target->transform()->position(), duration)
        .SetEase(platform::Ease::OutQuad);
}

std::shared_ptr<QoroTweenPath> LuaUtility::CreateTweenPath(int length, platform::Component* com) {
    // The sign is checked before the cast to size_t, which would turn -1 into a huge size. A
    // length of 0 is accepted and gives a path without points.
    if (length < 0 || !com) return nullptr;
    auto path = std::make_shared<QoroTweenPath>();
    path->MoveTran = com->transform();
    // Every point starts at zero and is meant to be filled in before DoPath uses the path.
    path->Path.assign(static_cast<size_t>(length), platform::Vector3{});
    return path;
}

std::shared_ptr<QoroTweenPathPrefab> LuaUtility::CreateTweenPath(platform::Component* parent) {
    platform::RectTransform* origin = RectOf(parent);
    return origin ? std::make_shared<QoroTweenPathPrefab>(origin) : nullptr;
}

platform::Vector2 LuaUtility::GetAnchorPos(platform::Component* parent, platform::Component* world) {
    // A missing Global gives a null camera, which is passed on as it is, like a null rectangle
    // from RectOf.
    platform::Camera* camera = Global::Instance() ? Global::Instance()->MainCamera() : nullptr;
    return QoroTweenPathPrefab::GetAnchorPos(camera, RectOf(parent), RectOf(world));
}

// An empty function switches the sink off again, since Log skips it when empty.
void LuaUtility::SetCrashReportLog(std::function<void(const std::string&)> sink) { State().crashLog = std::move(sink); }

size_t LuaUtility::PendingPreloads() { return State().preloads.size(); }

void LuaUtility::ResetForTests() {
    // Assigning a new state destroys the preload models still in flight and drops the crash sink.
    State() = FacadeState{};
    _idToTweenerDic.clear();
    // The next tween registered gets id 1 again.
    _tweenerId = 0;
}
