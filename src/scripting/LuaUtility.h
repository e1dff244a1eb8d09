#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/ILogger.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "scripting/ComponentArgs.h"
#include "scripting/lua/Reference.h"

class AssetModel;
class DlgView;
class QoroTweenPath;
class QoroTweenPathPrefab;
class SoundPlayer;
class TextureAsset;

enum class GameQuality : int { HIGH = 1, MID = 2, LOW = 3 };

// The static facade through which the scripts drive the program; each member
// is a thin step into the subsystem that does the work. Members that need a
// game room raise "no game room" while none exists; members that need a scene
// singleton do nothing (or answer nil) while it is missing. Main thread only.
class LuaUtility {
public:
    // Script log level -> log type.
    static constexpr std::array<LogType, 7> Lua2CSharpLogTypes{LogType::Log,    LogType::Log,   LogType::Log,
                                                               LogType::Warning, LogType::Assert, LogType::Error,
                                                               LogType::Exception};
    // The tweens the scripts hold by id, from their registration until they
    // are killed (completion included), and the last id given out.
    static inline std::map<int, platform::TweenRef> _idToTweenerDic;
    static inline int _tweenerId = 0;
    // Scratch for the four corners of a rectangle.
    static inline std::array<platform::Vector3, 4> _Corners{};

    // Application services.
    static void SetPlayerPrefsString(const std::string& key, const std::string& value);
    static void HidePatchView();
    static std::string GetAppConfig();
    static void SaveStr(const std::string& text, const std::string& fileName, bool encrypt);
    static void ManualUpdateLog(const std::string& text);
    static void Log(int level, const std::string& text);
    static bool IsQoroDebug() { return false; }
    static void Gc(bool emptyPool);
    static void GameQuit();

    // Quality presets.
    static std::string GetHardwareInfo();
    static int GetDefaultQuality();
    static void SetQuality(int quality);
    static void InitQuality(int quality);
    static void RefreshQuality(int quality);

    // Views and assets.
    static void LoadView(const std::string& key, lua::Function callback, int layer);
    static void PerLoadPanel(const std::string& key, lua::Function callback);
    static void PerLoadTexture(std::shared_ptr<TextureAsset>& texture, const std::string& key, lua::Function callback);
    static std::shared_ptr<AssetModel> LoadAssetModel(const std::string& key, platform::Component* parent,
                                                      lua::Function callback);
    static platform::Vector2 GetScreenSize();

    // Card-game requests.
    static void RequestCreateGame(int level, int difficulty, const std::vector<int>& selectSkills,
                                  std::function<void(bool)> callback);
    static void RequestStartGame();
    static void RequestShowTable();
    static void RequestShowBottom();
    static void RequestShowFinish();
    static bool RequestClickCard(int tableIndex);
    static bool RequestClickSupply();
    static bool RequestUndo();
    static bool RequestAddFiveCard();
    static bool RequestAddSuperCard();
    static bool RequestUseWindmillCard();
    static void RequestStopGame(bool active);
    static void RequestGameWin(int /*starNum*/) {}

    // Sound.
    static void LoadLevelSound(const std::string& key);
    static void LoadCommonSound(const std::string& key);
    static void UnLoadLevelSound();
    static void UnLoadCommonSound();
    // The script owns the player until it shuts it down.
    static SoundPlayer* PlaySound2D(const std::string& clipName, bool loop);
    static void PlayBG(const std::string& key, bool loop);
    static void SoundShutDown(SoundPlayer* player, bool isRecycle);
    static void MuteSoundEffect(bool mute);
    static void MuteBg(bool mute);

    // Platform calls.
    static void GotoComment(const std::string& appId);
    static void GotoStore(const std::string& appId);
    // 0 no network, 1 carrier data network, 2 local network.
    static int GetNetReachable();
    static int GetPlatform();
    static int GetSystemLanguage();
    static void GetIpByUrl(const std::string& url, lua::Function callback, bool ipv6);
    static void Ping(const std::string& address, int timeOut, lua::Function callback);
    static void SendMessage(const std::string& to, const std::string& subject, const std::string& body,
                            lua::Function callback);
    static void SendEmail(const std::string& to, const std::string& subject, const std::string& body,
                          lua::Function callback);
    static void OpenBrowser(const std::string& url, lua::Function callback);
    static std::optional<std::string> GetOsInfo();
    static std::optional<std::string> GetMachineInformation();
    static void AsyncDownloadAndSetImage(platform::Component* image, const std::string& url,
                                         const std::string& id);
    static void DeleteDownloadFile();

    // ---- UI: input binding, components, clip animation, rectangles and
    // transforms, raw images and textures, texts and input fields
    // (LuaUtilityUi.cpp). ----

    // Input binding on an EventHandler: positions are screen pixels.
    static void BindDragEvent(platform::Component* com, lua::Function onBeginDrag, lua::Function onDrag,
                              lua::Function onEndDrag, platform::Component* scrollRect);
    static void BindPointEvent(platform::GameObject* go, lua::Function callback);
    static void OnBindDragEvent(platform::Component* com);

    // Components.
    static void SetComponentEnabled(platform::Component* com, bool enabled);
    static void ComponentGameObjVisible(platform::Component* com, bool visible);
    static bool IsObjectNull(platform::Object* obj) { return !obj || obj->IsDestroyed(); }
    // Axis 0 horizontal, 1 vertical.
    static void RectSetSizeWithCurrentAnchors(platform::Component* com, int axis, float size);

    // Clip animation through the SimpleAnim of the component's object; the
    // answers are clip lengths in seconds, 0 when nothing plays. Queue modes
    // are 0 (after the others) and 2 (at once); play modes 0 (stop the clips
    // of the same layer) and 4 (stop all).
    static void SetAnimationLayer(platform::Component* com, const std::string& clipName, int layer);
    static void SimpleAnimFirst(platform::Component* com, const std::string& clipName);
    static float GetAnimLength(platform::Component* com, const std::string& clipName);
    static float PlayAnimationByName(platform::Component* com, const std::string& clipName,
                                     bool returnFirstSample, lua::Function callback, float speed);
    static float PlayAnimQueue(platform::Component* com, const std::string& clipName, int queueMode);
    static float CrossFadeAnim(platform::Component* com, const std::string& clipName, float fadeLength,
                               int playMode);
    static float CrossFadeAnimQueue(platform::Component* com, const std::string& clipName, float fadeLength,
                                    int queueMode, int playMode);
    static void StopAllAnim(platform::Component* com);
    static void StopPlayingAnimAndReturnSample(platform::Component* com);
    static void UISpriteAnimRewind(platform::Component* com);

    // Rectangles and transforms; angles in degrees.
    static platform::Vector2 GetRectAnchorPos(platform::Component* com);
    static void SetAnchorPos(platform::Component* com, float x, float y);
    static void SetAnchorPosX(platform::Component* com, float x);
    static void SetAnchorPosY(platform::Component* com, float y);
    static void SetAnchorWidthHigh(platform::Component* com, float width, float height);
    static void SetRotate(platform::Component* com, float x, float y, float z);
    static void SetRotateZ(platform::Component* com, float z);
    static void SetScale(platform::Component* com, float x, float y, float z);
    // Axis 0 runs the horizontal layout pass, 1 the vertical one.
    static void SetLayout(platform::Component* com, int axis);
    static void SetLayoutElementWidth(platform::Component* com, float size, bool setWidth);

    // Raw images and textures. A null key releases the handle (it comes back
    // null) and hides the image.
    static void RawImgLoadTexture(platform::Component* rawImage, std::shared_ptr<TextureAsset>& texture,
                                  const std::optional<std::string>& key, lua::Function onImgSet,
                                  bool setNativeSize);
    static void RawImgSetTexture(platform::Component* rawImage, TextureAsset* texture, bool setNativeSize);
    // Any texture object; null keeps the image's texture.
    static void RawImgSetTexture2D(platform::Component* rawImage, platform::Object* texture,
                                   bool setNativeSize);
    // A square render texture of `size` pixels that the image's object owns;
    // depth is the depth buffer's bits, format the engine's format number.
    static void RawImgSetRenderTexture(platform::Component* com, int size, int depth, int format,
                                       bool setNativeSize, platform::GameObject* cameraObj);
    static void RawImgSetAlpha(platform::Component* rawImage, float alpha);

    // Texts and input fields.
    static void TextSetTxt(platform::Component* com, const std::string& text);
    // The text's preferred width and height once set.
    static platform::Vector2 TextSetTxtReturnWidthHigh(platform::Component* com, const std::string& text);
    static void SetTextOutlineEnable(platform::Component* com, bool enable);
    static void SetBtnText(platform::Component* btn, const std::string& text);
    static void InputFieldFocus(platform::Component* com);
    static std::string InputFieldGetText(platform::Component* inputField);
    static void InputFieldSetText(platform::Component* inputField, const std::string& text);

    // ---- end of the UI members of LuaUtilityUi.cpp ----

    // Protocols, texts and camera.
    static uint32_t MsgName2MsgId(const std::string& name);
    static std::optional<std::vector<uint8_t>> LoadProto(const std::string& name);
    static void ChangeLanguage();
    // The scene has no 3D camera manager yet: nothing to switch.
    static void ThreeDCameraEnable(bool enable);

    // Tween registry. Delays are in milliseconds; 0 is none.
    static int GenTweenId();
    static bool IsTweening(int id);
    static void KillTweenById(int id);
    static void KillAllTween(platform::Component* com);
    static void SetTweenOnKill(int id, lua::Function callback);
    static void SetTweenEase(int id, int ease);
    // Eases by the named curve of the component's SimpleAnim; nothing when there is none.
    static void SetTweenAnimationCurve(int id, platform::Component* com, const std::string& curveName);

    // Tweens answering an id, or 0 when they start nothing.
    static int DoCanvasFade(platform::Component* com, float duration, float start, float end, float delay,
                            lua::Function callback);
    static int DoAlpha(platform::Component* com, float duration, float start, float end, float delay,
                       lua::Function callback);
    static int DoAnchorPos(platform::Component* com, float duration, float x, float y, float delay,
                           lua::Function callback);
    static int DoAnchorPosX(platform::Component* com, float duration, float x, float delay,
                            lua::Function callback);
    static int DoAnchorPosY(platform::Component* com, float duration, float y, float delay,
                            lua::Function callback);
    static int DoScale(platform::Component* com, float duration, float scale, float delay,
                       lua::Function callback);
    static int DoRotate(platform::Component* com, float duration, float x, float y, float z, float delay,
                        lua::Function callback);
    static int DoShake(platform::Component* com, float duration, int x, int y, int vibrato, int randomness,
                       float delay, lua::Function callback);
    // Counts the text up or down; without a text component answers tweenId
    // and leaves that tween alone.
    static int DoCoin(platform::Component* com, int oldNum, int newNum, float duration, int tweenId,
                      lua::Function callback);
    // Moves the path's object in its parent's space through the points.
    static int DoPath(QoroTweenPath* path, float duration, float delay, lua::Function callback);

    // Tweens the scripts cannot address.
    static void DoSliderAnim(platform::Component* com, float duration, float value, lua::Function callback);
    static void DoAnchorPosWithEase(platform::Component* com, float duration, float x, float y, int ease,
                                    float delay, lua::Function callback);
    static void DoWidth(platform::Component* com, float duration, float width, bool keepAnchorPos);
    static void DoRotateWithRotateMode(platform::Component* com, float duration, float x, float y, float z,
                                       int rotateMode, float delay, lua::Function callback);
    static void DoRotateZWithRotateMode(platform::Component* com, float duration, float z, int rotateMode,
                                        int ease, float delay, lua::Function callback);
    static void DoTransformLookat(platform::GameObject* go, platform::GameObject* target, float time,
                                  lua::Function callback);
    // No object carries a roulette tween yet: the callback runs at once.
    static void DorouletteRotateAnim(platform::Component* com, float duration, float rotateZ,
                                     lua::Function callback);
    static void PlayItemToTargetPos(platform::Component* item, platform::Component* parent,
                                    platform::Component* target, int count, float range, float duration,
                                    platform::Component* position);
    static void PlayerButtlePos(platform::Component* com, platform::Component* target, float duration);

    // Tween paths: one of `length` zero points moving the component, or a
    // builder over the parent's rectangle; null when they cannot be made.
    static std::shared_ptr<QoroTweenPath> CreateTweenPath(int length, platform::Component* com);
    static std::shared_ptr<QoroTweenPathPrefab> CreateTweenPath(platform::Component* parent);
    // The anchored position in `parent` that lies, seen by the main camera, where `world` is.
    static platform::Vector2 GetAnchorPos(platform::Component* parent, platform::Component* world);

    // ---- Controls: images, colours and graphics, buttons, toggles and
    // sliders, scroll views, script lists, layers and clones, particles and
    // scene behaviours (LuaUtilityControls.cpp). ----

    // Images, colours and graphics. Colours are 0xRRGGBBAA, or 0xRRGGBB with the alpha kept.
    static void AtlasImageChangeSprite(platform::Component* com, const std::string& spriteName,
                                       bool nativeSize);
    // The handle loading the atlas; the sprite is set once it is loaded. Null without an atlas image.
    static std::shared_ptr<class EzAtlasAsset> ChangeEzAtlasImage(platform::Component* com,
                                                                  const std::string& atlasKey,
                                                                  const std::string& spriteName,
                                                                  bool setNativeSize);
    static void ImageColorGray(platform::Component* com, bool gray);
    static void ImageSetColor(platform::Component* com, uint32_t rgba);
    static void GraphicSetRGBColor(platform::Component* com, uint32_t rgb);
    static void ImageSetAlpha(platform::Component* com, float alpha);
    static void ImgSetAmount(platform::Component* image, float amount);
    static void SetGraphicRaycast(platform::Component* com, bool raycast);
    // The canvas group on the component's object; nothing without one.
    static void CanvasGroupSetAlpha(platform::Component* com, float alpha);
    static void CanvasGroupInteractable(platform::Component* com, bool interactable);
    static void CanvasGroupRaycast(platform::Component* com, bool blocksRaycasts);

    // Buttons, toggles and sliders. Unbinding drops every listener added at
    // run time; the editor's stay.
    static void ButtonBindOnClick(platform::Component* com, lua::Function callback);
    // Then raises the click once, for the editor's listeners.
    static void ButtonUnBindOnClick(platform::Component* com, lua::Function callback);
    // The pointer event is the script's PointerEventData. Whether the
    // button's object is among the UI hits under the pointer.
    static bool PointerClickBtn(lua::Arg pointerEvent, platform::Component* button);
    static void ClickBtn(lua::Arg pointerEvent, platform::Component* button);
    static void ToggleBindEvent(platform::Component* toggle, lua::Function callback);
    // Then raises the value change with false, whatever the toggle shows.
    static void ToggleUnBindEvent(platform::Component* toggle);
    static void SetToggleValue(platform::Component* toggle, bool on);
    static void SliderSetValue(platform::Component* slider, float value);
    static void AnimSliderSetValue(platform::Component* slider, float value, bool useAnim);

    // Scroll views.
    static void ScrollRectBindOnValueChange(platform::Component* com, lua::Function callback);
    static void ScrollRectUnBindOnValueChange(platform::Component* com, lua::Function callback);
    static void ScrollRectSetNormalizedPositionX(platform::Component* com, float value);
    static void ScrollRectSetNormalizedPositionY(platform::Component* com, float value);
    // 0 unrestricted, 1 elastic, 2 clamped.
    static void ScrollRectMovementType(platform::Component* com, int moveType, bool inertia);
    // Scrolls the view by how far the item lies from the content's centre, at once or over 1 s.
    static void CenterOnItem(platform::Component* item, platform::Component* scroll, bool slide);

    // Script lists.
    static void InitLoop(platform::Component* com, int count, lua::Function onItemInit,
                         lua::Function onSetIndex);
    static void ReleaseLoop(platform::Component* com);
    static void LuaSimpleListInit(platform::Component* com);
    static void SetLuaSimpleListCount(platform::Component* com, int count);
    static void BindOnItemAdd(class LuaSimpleList* list, lua::Function callback);
    static void BindOnItemRemove(LuaSimpleList* list, lua::Function callback);
    static void UnBindOnItemAdd(LuaSimpleList* list);
    static void UnBindOnItemRemove(LuaSimpleList* list, lua::Function ignored);
    static void DynamicAddItem(LuaSimpleList* list);
    static void DynamicRemoveItem(LuaSimpleList* list, class LuaItem* item);
    static void ReleaseLuaSimpleList(LuaSimpleList* list);

    // Layers and clones.
    // num layer objects under the table, the one named with num first; the
    // table's children then begin with the layers 1 .. num.
    static std::vector<platform::Transform*> CreateTableLayers(platform::Component* table, int num);
    static LuaItem* CloneLuaItem(LuaItem* item);
    static LuaItem* CloneLuaItemFromObj(platform::GameObject* go);
    static void RemoveLuaItem(LuaItem* item, bool del);
    static platform::Transform* CloneTransform(platform::Component* com);
    static void RemoveCloneTransform(platform::Component* tran, bool del);
    static void DestroyAllCloneObj(platform::GameObject* go);

    // Particles and scene behaviours; nothing for null or without one.
    static void PlayParticleSystem(platform::Component* com);
    static void StopParticleSystem(platform::Component* com);
    static void RefreshLevelItemAnimCtrl(platform::Component* com);

    // ---- end of the control members of LuaUtilityControls.cpp ----

    // Where every script log line also goes (the crash-report log); none by default.
    static void SetCrashReportLog(std::function<void(const std::string&)> sink);
    // Preloads still on their way; they finish or are dropped here.
    static size_t PendingPreloads();
    static void ResetForTests();

private:
    // The component of kind T that a member works on: `com` itself when it is
    // one, else the T on its object. Null `com` is a script error naming
    // its place among the arguments; a missing T is logged and answers null.
    template <class T>
    static T* GetComponent(platform::Component* com, const char* kind, int argument = 1) {
        if (!com) throw component_args::NilComponent(argument);
        if (auto* t = dynamic_cast<T*>(com)) return t;
        if (T* t = com->GetComponent<T>()) return t;
        EzDebug::LogError("GetComponent error com {0} not have {1} component", com->gameObject()->name(),
                          kind);
        return nullptr;
    }
    // Registers the tween under a new id; the kill removes it again.
    static int ConfigTweener(platform::Tween& tween, float delay, lua::Function callback);
};
