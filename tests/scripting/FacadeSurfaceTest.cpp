/*
 * Guards the names that scripts depend on: the functions of LuaUtility, the global classes and the
 * settings of the animated layout. Two lists hold the expected names, and Failing turns a list and
 * a Lua condition into one script whose result is the names that do not meet it. The tests compare
 * that result with an empty string, so a failure message shows the missing names together and not
 * just the first. This covers presence and type alone; what the functions do is not called here. A
 * name that scripts start to use has to be added to its list to be covered.
 */
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/VerticalAnimateLayout.h"

namespace {

using hosttest::FacadeTest;

// Every name the scripts call on the facade table.
const std::vector<std::string> kUtilityMembers = {
    // application services, quality, views and assets
    "SetPlayerPrefsString", "HidePatchView", "GetAppConfig", "SaveStr", "ManualUpdateLog", "Log",
    "IsQoroDebug", "Gc", "GameQuit", "GetHardwareInfo", "GetDefaultQuality", "SetQuality", "InitQuality",
    "RefreshQuality", "LoadView", "PerLoadPanel", "PerLoadTexture", "LoadAssetModel", "GetScreenSize",
    // sound
    "LoadLevelSound", "LoadCommonSound", "UnLoadLevelSound", "UnLoadCommonSound", "PlaySound2D", "PlayBG",
    "SoundShutDown", "MuteSoundEffect", "MuteBg",
    // card-game requests
    "RequestStartGame", "RequestShowTable", "RequestShowBottom", "RequestShowFinish", "RequestClickCard",
    "RequestClickSupply", "RequestUndo", "RequestAddFiveCard", "RequestAddSuperCard",
    "RequestUseWindmillCard",
    // platform calls
    "GotoComment", "GotoStore", "GetNetReachable", "GetPlatform", "GetSystemLanguage", "GetIpByUrl", "Ping",
    "SendMessage", "SendEmail", "OpenBrowser", "GetOsInfo", "GetMachineInformation",
    "AsyncDownloadAndSetImage", "DeleteDownloadFile",
    // protocols and texts
    "MsgName2MsgId", "LoadProto", "ChangeLanguage", "ThreeDCameraEnable",
    // tweens
    "IsTweening", "KillTweenById", "KillAllTween", "SetTweenOnKill", "SetTweenEase", "SetTweenAnimationCurve",
    "DoCanvasFade", "DoAlpha", "DoAnchorPos", "DoAnchorPosX", "DoAnchorPosY", "DoScale", "DoRotate",
    "DoShake", "DoPath", "DoCoin", "DoSliderAnim", "DoAnchorPosWithEase", "DoWidth", "DoRotateWithRotateMode",
    "DoRotateZWithRotateMode", "DoTransformLookat", "DorouletteRotateAnim", "PlayItemToTargetPos",
    "PlayerButtlePos", "CreateTweenPath", "GetAnchorPos",
    // input, components and animation
    "BindDragEvent", "BindPointEvent", "OnBindDragEvent", "SetComponentEnabled", "ComponentGameObjVisible",
    "IsObjectNull", "RectSetSizeWithCurrentAnchors", "SetAnimationLayer", "SimpleAnimFirst", "GetAnimLength",
    "PlayAnimationByName", "PlayAnimQueue", "CrossFadeAnim", "CrossFadeAnimQueue", "StopAllAnim",
    "StopPlayingAnimAndReturnSample", "UISpriteAnimRewind",
    // placement and layout
    "GetRectAnchorPos", "SetAnchorPos", "SetAnchorPosX", "SetAnchorPosY", "SetAnchorWidthHigh", "SetRotate",
    "SetRotateZ", "SetScale", "SetLayout", "SetLayoutElementWidth",
    // graphics and texts
    "RawImgLoadTexture", "RawImgSetTexture", "RawImgSetTexture2D", "RawImgSetRenderTexture", "RawImgSetAlpha",
    "TextSetTxt", "TextSetTxtReturnWidthHigh", "SetTextOutlineEnable", "SetBtnText", "InputFieldFocus",
    "InputFieldGetText", "InputFieldSetText", "AtlasImageChangeSprite", "ChangeEzAtlasImage",
    "ImageColorGray", "ImageSetColor", "GraphicSetRGBColor", "ImageSetAlpha", "ImgSetAmount",
    "SetGraphicRaycast", "CanvasGroupSetAlpha", "CanvasGroupInteractable", "CanvasGroupRaycast",
    // controls
    "ButtonBindOnClick", "ButtonUnBindOnClick", "PointerClickBtn", "ClickBtn", "ToggleBindEvent",
    "ToggleUnBindEvent", "SetToggleValue", "SliderSetValue", "AnimSliderSetValue",
    "ScrollRectBindOnValueChange", "ScrollRectUnBindOnValueChange", "ScrollRectSetNormalizedPositionX",
    "ScrollRectSetNormalizedPositionY", "ScrollRectMovementType", "CenterOnItem",
    // lists, clones, layers and particles
    "InitLoop", "ReleaseLoop", "LuaSimpleListInit", "SetLuaSimpleListCount", "BindOnItemAdd",
    "BindOnItemRemove", "UnBindOnItemAdd", "UnBindOnItemRemove", "DynamicAddItem", "DynamicRemoveItem",
    "ReleaseLuaSimpleList", "CreateTableLayers", "CloneLuaItem", "CloneLuaItemFromObj", "RemoveLuaItem",
    "CloneTransform", "RemoveCloneTransform", "DestroyAllCloneObj", "PlayParticleSystem",
    "StopParticleSystem", "RefreshLevelItemAnimCtrl"};

// Every class the scripts reach by its global name.
const std::vector<std::string> kClasses = {
    // program classes
    "LuaItem", "LuaInjector", "SimpleListViewItem", "ViewLocator", "DlgView", "LoopList", "EventHandler",
    "AssetModel", "TextureAsset", "ResManager", "SoundPlayer", "Msg", "VarnoWebRequestWrap", "FbSdk",
    "FBLogEvent", "FirebaseSdk", "Ads", "PurchaseAgent", "StorageManager", "QoroTweenPath",
    "QoroTweenPathPrefab", "QoroBhvCoinsFlyAnimCtrl", "QoroDogManager", "QoroUICircularMask",
    "QoroUICloudMask", "QoroUIHollowOutMask", "QoroUIClickHandler", "QoroResponse", "QoroBaseResponse",
    "HttpClient",
    // script records
    "LuaCardData", "LuaCardInfo", "LuaCardExtraData", "LuaCardPileExtraData", "LuaConsumeData", "LuaGameData",
    "LuaLockData", "LuaStreakBonusData", "GuideData", "FlowerpotData", "FlowerpotTaskData",
    // engine
    "GameObject", "Component", "Transform", "RectTransform", "Sprite", "Time", "PointerEventData",
    // widget kinds
    "Text", "Image", "RawImage", "Button", "Toggle", "Slider", "ScrollRect", "CanvasGroup", "InputField",
    "LayoutElement", "VerticalLayoutGroup", "HorizontalLayoutGroup", "GridLayoutGroup",
    "VerticalAnimateLayout", "SimpleAnim", "EzUISpriteAnimation", "ParticleSystem"};

// The names of `names` for which `check` (a Lua expression over `n`) is not
// true, joined for the failure message.
std::string Failing(FacadeTest& t, const std::vector<std::string>& names, const std::string& check) {
    // Becomes the inside of a Lua table: DoPath and DoCoin give 'DoPath','DoCoin', and Lua accepts
    // the comma at the end. The names are not escaped, so one containing a quote would break the
    // script.
    std::string list;
    for (const auto& n : names) list += "'" + n + "',";
    // The brackets around the check matter. Without them, not would bind to type(...) alone, the
    // comparison would be between a boolean and a string, and no name would ever be reported.
    t.Run(
        "local failing = {}\n"
        "for _, n in ipairs({" +
        list +
        "}) do\n"
        "    if not (" +
        check +
        ") then failing[#failing + 1] = n end\n"
        "end\n"
        "__failing = table.concat(failing, ' ')");
    // The list itself is local to the snippet, so the joined text goes through a global that C++
    // can read. It is empty when all names pass; if DoCoin alone were missing it would be DoCoin.
    return t.lua->Global<std::string>("__failing");
}

using FacadeSurfaceTest = FacadeTest;

TEST_F(FacadeSurfaceTest, EveryScriptNameIsThere) {
    // A name that is absent has the type nil, so a missing function and a field of another type
    // are both reported.
    EXPECT_EQ(Failing(*this, kUtilityMembers, "type(LuaUtility[n]) == 'function'"), "");
    // The classes are looked up in the global table by their string names. A class must be a
    // table, so a bare constructor function under the same name would be reported too.
    EXPECT_EQ(Failing(*this, kClasses, "type(_G[n]) == 'table'"), "");
    // These two are functions of the HttpClient class and not of LuaUtility, so they need a
    // condition of their own. The class is checked one line earlier, because indexing a missing
    // HttpClient would raise a Lua error and not add to the list.
    EXPECT_EQ(Failing(*this, {"CreatePost", "CreateGet"}, "type(HttpClient[n]) == 'function'"), "");
}

// The gliding layout is set up by scripts after a list is filled: its knobs
// reach the component, the ease as its number, and ForceRefresh arms it.
TEST_F(FacadeSurfaceTest, AnimatedLayoutTakesItsSettingsFromScripts) {
    auto* go = platform::GameObject::CreateWith<platform::RectTransform>("List");
    auto* layout = go->AddComponent<VerticalAnimateLayout>();
    // The layout is handed over as a plain Component, yet the script below sets fields of
    // VerticalAnimateLayout. The binding therefore has to go by the object's actual type and not
    // by the pointer's.
    lua->SetGlobal("layout", static_cast<platform::Component*>(layout));
    // The ease is given as the number 1 because scripts set it as an integer; the C++ field must
    // then hold Ease::Linear.
    Run("layout.AnimateTime = 0.25; layout.ease = 1; layout.refreshTotalTime = 3; layout:ForceRefresh()");
    // The values are read from the C++ object, which shows that the assignments reached the
    // component and did not just stay in a Lua table.
    EXPECT_FLOAT_EQ(layout->AnimateTime, 0.25f);
    EXPECT_EQ(layout->ease, platform::Ease::Linear);
    EXPECT_FLOAT_EQ(layout->refreshTotalTime, 3.0f);
    // No frame has run since ForceRefresh, so the flag is still waiting to be used by the layout.
    EXPECT_TRUE(layout->forceFresh);
    // Reading the ease back gives the number again, so a script can compare it or store it as it
    // was set.
    EXPECT_EQ(Value<int>("layout.ease"), 1);
}

}  // namespace
