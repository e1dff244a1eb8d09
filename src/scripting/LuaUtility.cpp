#include "scripting/LuaUtility.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "assets/AssetModel.h"
#include "assets/AssetModelFactory.h"
#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "assets/TextureAsset.h"
#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/GameApp.h"
#include "framework/HardwareInfo.h"
#include "game/response/Request.h"
#include "game/room/BattleRoom.h"
#include "game/room/IGameApi.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualityPresets.h"
#include "platform/ui/Screen.h"
#include "scripting/LuaEntrance.h"
#include "scripting/LuaOnce.h"
#include "ui/DlgView.h"
#include "ui/ViewLocator.h"

using QoroGame::BattleRoom;
using QoroGame::Request;
using QoroGame::RequestType;

namespace {

struct FacadeState {
    std::function<void(const std::string&)> crashLog;
    // Template preloads in flight, owned here until they arrive.
    std::map<AssetModel*, std::unique_ptr<AssetModel>> preloads;
};

FacadeState& State() {
    static FacadeState s;
    return s;
}

GameApp& TheGameApp(const char* member) {
    auto* app = dynamic_cast<GameApp*>(App::Instance());
    if (!app) throw std::logic_error(std::string(member) + " needs the game application");
    return *app;
}

BattleRoom& Room() {
    BattleRoom* room = BattleRoom::Instance();
    if (!room) throw std::runtime_error("no game room");
    return *room;
}

bool Send(RequestType type, int pi0 = 0) {
    BattleRoom& room = Room();
    auto request = Request::CreateRequest(type);
    request->PI0 = pi0;
    return room.ProcessRequest(request);
}

}  // namespace

// Application services.

void LuaUtility::SetPlayerPrefsString(const std::string& key, const std::string& value) {
    platform::PlayerPrefs::SetString(key, value);
}

void LuaUtility::HidePatchView() {
    GameApp& app = TheGameApp("HidePatchView");
    if (!app.Patch) return;  // no content update, no update view
    EzDebug::LogWarning("HidePatchView: the content update cannot be told to finish");
}

std::string LuaUtility::GetAppConfig() {
    GameApp& app = TheGameApp("GetAppConfig");
    if (!app.AppConfig || !app.AppConfig->Asset()) return {};
    std::vector<uint8_t> plain = FileUtility::FileDecrypt(app.AppConfig->Asset()->bytes(), false);
    return {plain.begin(), plain.end()};
}

void LuaUtility::SaveStr(const std::string& text, const std::string& fileName, bool encrypt) {
    FileUtility::SaveStrToFile(text, fileName, encrypt);
}

void LuaUtility::ManualUpdateLog(const std::string& text) { EzDebug::Log(text); }

void LuaUtility::Log(int level, const std::string& text) {
    if (level >= 0 && level < static_cast<int>(Lua2CSharpLogTypes.size()))
        if (ILogger* logger = EzDebug::Logger()) logger->Log(text, {}, Lua2CSharpLogTypes[static_cast<size_t>(level)]);
    if (State().crashLog) State().crashLog(text);
}

void LuaUtility::Gc(bool emptyPool) {
    if (emptyPool)
        if (GameObjPool* pool = GameObjPool::Instance()) pool->Clear();
    if (BundleMgr* bundles = BundleMgr::Instance()) bundles->GC(true);
}

void LuaUtility::GameQuit() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(platform::Application::persistentDataPath()) / "ImageCache", ec);
    platform::Application::Quit();
}

// Quality presets.

std::string LuaUtility::GetHardwareInfo() { return HardwareInfo::Instance().GetInfo(); }

int LuaUtility::GetDefaultQuality() {
    HardwareInfo& info = HardwareInfo::Instance();
    info.CalculateHardwareScore();
    switch (info.scoreLev) {
        case HardwareInfo::EScore::MID: return static_cast<int>(GameQuality::MID);
        case HardwareInfo::EScore::HIGH: return static_cast<int>(GameQuality::HIGH);
        default: return static_cast<int>(GameQuality::LOW);
    }
}

void LuaUtility::SetQuality(int quality) {
    InitQuality(quality);
    RefreshQuality(quality);
}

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
        case GameQuality::LOW:
            r.globalMaximumLOD = 300;
            r.masterTextureLimit = 2;
            r.shadows = ShadowQuality::Disable;
            factor = 0.7f;
            break;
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
    ViewLocator* views = ViewLocator::Instance();
    if (!views) return;
    // The scripts count layers from 1.
    views->LoadView(key, LuaOnce<const std::shared_ptr<DlgView>&>(std::move(callback)), layer - 1);
}

void LuaUtility::PerLoadPanel(const std::string& key, lua::Function callback) {
    std::unique_ptr<AssetModel> model = AssetModelFactory::CreateModel(key);
    AssetModel* raw = model.get();
    State().preloads.emplace(raw, std::move(model));
    raw->Load([raw, callback = std::move(callback)] {
        lua::Function done = callback;  // the handle and this function go below
        raw->Release(true);
        State().preloads.erase(raw);
        done.Call();
    });
}

void LuaUtility::PerLoadTexture(std::shared_ptr<TextureAsset>& texture, const std::string& key,
                                lua::Function callback) {
    texture = std::make_shared<TextureAsset>();
    std::function<void()> done = LuaOnce<>(std::move(callback));
    texture->Load(key, [done](platform::Texture2D*) {
        if (done) done();
    });
}

std::shared_ptr<AssetModel> LuaUtility::LoadAssetModel(const std::string& key, platform::Component* parent,
                                                       lua::Function callback) {
    std::shared_ptr<AssetModel> model = AssetModelFactory::CreateModel(key);
    std::weak_ptr<AssetModel> weak = model;
    platform::Ref<platform::Transform> under = parent ? parent->transform() : nullptr;
    std::function<void()> done = LuaOnce<>(std::move(callback));
    model->Load([weak, under, done] {
        std::shared_ptr<AssetModel> self = weak.lock();
        if (platform::Transform* t = self ? self->Trans() : nullptr; t && under) {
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
    return views ? views->ScreenSize() : platform::Vector2{};
}

// Card-game requests.

void LuaUtility::RequestCreateGame(int level, int difficulty, const std::vector<int>& selectSkills,
                                   std::function<void(bool)> callback) {
    BattleRoom::NewBattleRoom(level, difficulty, &selectSkills, std::move(callback));
}

void LuaUtility::RequestStartGame() { Send(RequestType::StartGame); }
void LuaUtility::RequestShowTable() { Send(RequestType::ShowTable); }
void LuaUtility::RequestShowBottom() { Send(RequestType::ShowBottom); }
void LuaUtility::RequestShowFinish() { Send(RequestType::DealOver); }
bool LuaUtility::RequestClickCard(int tableIndex) { return Send(RequestType::ClickCard, tableIndex); }
bool LuaUtility::RequestClickSupply() { return Send(RequestType::SupplyCard); }
bool LuaUtility::RequestUndo() { return Send(RequestType::Undo); }
bool LuaUtility::RequestAddFiveCard() { return Send(RequestType::BuyBottomCards); }
bool LuaUtility::RequestAddSuperCard() { return Send(RequestType::BuySuper); }
bool LuaUtility::RequestUseWindmillCard() { return Send(RequestType::ActiveWindmill); }

void LuaUtility::RequestStopGame(bool active) {
    BattleRoom& room = Room();
    QoroGame::ResponsePtr op = active ? room.OnClickQuit() : room.OnClickEndGame();
    auto response = std::make_shared<QoroGame::QoroResponse>(std::move(op));
    if (QoroGame::IGameApi* api = QoroGame::IGameApi::Bound()) api->HandleResponse(response);
}

// Protocols.

std::optional<std::vector<uint8_t>> LuaUtility::LoadProto(const std::string& name) {
    return LuaEntrance::Instance().LoadProto(name);
}

void LuaUtility::SetCrashReportLog(std::function<void(const std::string&)> sink) { State().crashLog = std::move(sink); }

size_t LuaUtility::PendingPreloads() { return State().preloads.size(); }

void LuaUtility::ResetForTests() { State() = FacadeState{}; }
