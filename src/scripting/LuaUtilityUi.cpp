// The UI members of the facade: input binding, components, clip animation,
// rectangles and transforms, raw images and textures, texts and input fields.
#include <cmath>
#include <stdexcept>

#include "assets/TextureAsset.h"
#include "framework/EzDebug.h"
#include "platform/addressables/RawAsset.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/RenderTextureHolder.h"
#include "platform/engine/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaOnce.h"
#include "scripting/LuaUtility.h"
#include "ui/EventHandler.h"
#include "ui/EzUIBetterOutline.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/SimpleAnim.h"

using platform::Component;
using platform::RawImage;
using platform::RectTransform;

namespace {

using component_args::Require;

// The component itself when it is a rectangle, else the rectangle of its
// object; quietly null for an object without one.
RectTransform* OwnRect(Component* com) {
    // A nil component throws, while an object without a rectangle yields null, which
    // SetAnchorPosX, SetAnchorPosY and SetAnchorWidthHigh take as nothing to do.
    if (!com) throw component_args::NilComponent();
    if (auto* rt = dynamic_cast<RectTransform*>(com)) return rt;
    return com->GetComponent<RectTransform>();
}

// Checks a mode number coming from a script before it becomes an enumerator. The two accepted
// values are not neighbours, so each is compared by itself: a range test from 0 to 2 would let 1
// through.
platform::QueueMode QueueModeOf(int mode) {
    if (mode != static_cast<int>(platform::QueueMode::CompleteOthers) &&
        mode != static_cast<int>(platform::QueueMode::PlayNow))
        throw std::invalid_argument(platform::Format("queue mode {0} is not 0 or 2", mode));
    return static_cast<platform::QueueMode>(mode);
}

// Works like QueueModeOf with the values 0 and 4: 1, 2 and 3 lie between them and throw as well.
platform::PlayMode PlayModeOf(int mode) {
    if (mode != static_cast<int>(platform::PlayMode::StopSameLayer) &&
        mode != static_cast<int>(platform::PlayMode::StopAll))
        throw std::invalid_argument(platform::Format("play mode {0} is not 0 or 4", mode));
    return static_cast<platform::PlayMode>(mode);
}

// Only the two ends are tested: 0 and ARGBHalf pass, while -1 or ARGBHalf plus one throws before a
// render texture is made with it.
platform::RenderTextureFormat FormatOf(int format) {
    if (format < 0 || format > static_cast<int>(platform::RenderTextureFormat::ARGBHalf))
        throw std::invalid_argument(platform::Format("render texture format {0} is out of range", format));
    return static_cast<platform::RenderTextureFormat>(format);
}

// The raw image knows the pixel size of image files only; a render texture
// gives its own.
void SetNativeSize(RawImage& image) {
    // The cast gives null both for an image without a texture and for one showing another kind of
    // texture, so both take the image's own method below.
    auto* rtex = dynamic_cast<platform::RenderTexture*>(image.texture());
    RectTransform* rt = image.rectTransform();
    if (!rtex || !rt) return image.SetNativeSize();
    platform::Rect uv = image.uvRect();
    // sizeDelta is measured against the distance between the anchors, so it equals the real size
    // only when they coincide. Pulling the maximum onto the minimum first makes the next
    // assignment a size in its own right.
    rt->set_anchorMax(rt->anchorMin());
    // Only the part of the texture that uvRect shows counts. A texture 1025 wide with a uv width
    // of 0.5 gives 512.5, which std::round takes away from zero to 513.
    rt->set_sizeDelta({std::round(static_cast<float>(rtex->width()) * uv.width),
                       std::round(static_cast<float>(rtex->height()) * uv.height)});
}

}  // namespace

// Input binding.

void LuaUtility::BindDragEvent(Component* com, lua::Function onBeginDrag, lua::Function onDrag,
                               lua::Function onEndDrag, Component* scrollRect) {
    // All three drag actions are replaced on each call, so an earlier binding does not survive
    // next to the new one.
    auto* handler = Require<EventHandler>(com, "EventHandler");
    handler->OnBeginDragAction = LuaCallback<float, float>(std::move(onBeginDrag));
    handler->OnDragAction = LuaCallback<float, float>(std::move(onDrag));
    handler->OnEndDragAction = LuaCallback<float, float>(std::move(onEndDrag));
    // Without a scroll rectangle the handler keeps the mScrollRect it already had; binding again
    // does not clear it.
    if (!scrollRect) return;
    // The argument may be the ScrollRect itself or another component on the same object, in which
    // case the lookup below finds it.
    auto* scroll = dynamic_cast<platform::ScrollRect*>(scrollRect);
    handler->mScrollRect = scroll ? scroll : scrollRect->GetComponent<platform::ScrollRect>();
}

// Unlike BindDragEvent this is lenient: a null object or one without an EventHandler is skipped
// without a message. Otherwise the new callback replaces the previous onClick.
void LuaUtility::BindPointEvent(platform::GameObject* go, lua::Function callback) {
    if (!go) return;
    if (auto* handler = go->GetComponent<EventHandler>())
        handler->onClick = LuaCallback<>(std::move(callback));
}

// The counterpart of the two bind methods: it binds nothing and takes no functions, but has the
// handler clear its callbacks.
void LuaUtility::OnBindDragEvent(Component* com) {
    Require<EventHandler>(com, "EventHandler")->ClearCallbacks();
}

// Components.

void LuaUtility::SetComponentEnabled(Component* com, bool enabled) {
    // dynamic_cast turns null into null, so the single test below covers a nil component as well
    // as one that is no Behaviour. The object is not searched for another component; com itself
    // has to be the one to switch.
    auto* behaviour = dynamic_cast<platform::Behaviour*>(com);
    if (!behaviour) {
        EzDebug::LogError("SetComponentEnabled error com is null or not behaviour");
        return;
    }
    behaviour->set_enabled(enabled);
}

void LuaUtility::ComponentGameObjVisible(Component* com, bool visible) {
    if (!com) {
        EzDebug::LogError("ComponentGameObjVisible error com is null");
        return;
    }
    // This switches the whole object that com sits on, not just the component as
    // SetComponentEnabled does.
    com->gameObject()->SetActive(visible);
}

void LuaUtility::RectSetSizeWithCurrentAnchors(Component* com, int axis, float size) {
    auto* rt = GetComponent<RectTransform>(com, "RectTransform");
    if (!rt) return;
    // The axis is tested after the rectangle was found, so a wrong axis throws only when there is
    // something to resize.
    if (axis != 0 && axis != 1) throw std::invalid_argument(platform::Format("axis {0} is not 0 or 1", axis));
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// Clip animation.

void LuaUtility::SetAnimationLayer(Component* com, const std::string& clipName, int layer) {
    if (auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim")) anim->SetAnimLayer(clipName, layer);
}

void LuaUtility::SimpleAnimFirst(Component* com, const std::string& clipName) {
    if (auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim")) anim->SampleAnimFirst(clipName);
}

float LuaUtility::GetAnimLength(Component* com, const std::string& clipName) {
    auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim");
    // A result of 0 also stands for a missing SimpleAnim, so a caller cannot tell that from a clip
    // of no length.
    return anim ? anim->GetAnimLength(clipName) : 0;
}

float LuaUtility::PlayAnimationByName(Component* com, const std::string& clipName, bool returnFirstSample,
                                      lua::Function callback, float speed) {
    // The name is checked before the component, which may therefore still be null here; the
    // message allows for that. Neither this return nor the one for a missing SimpleAnim runs the
    // callback.
    if (clipName.empty()) {
        EzDebug::LogError("PlayAnimationByName error com {0} empty animName",
                          com ? com->gameObject()->name() : std::string("null"));
        return 0;
    }
    // The component itself is preferred, then its object is searched. A null com falls through
    // both steps and ends in the logged branch below.
    auto* anim = com ? dynamic_cast<SimpleAnim*>(com) : nullptr;
    if (!anim && com) anim = com->GetComponent<SimpleAnim>();
    if (!anim) {
        EzDebug::LogError("PlayAnimationByName error no simpleAnim");
        return 0;
    }
    return anim->PlayAnim(clipName, returnFirstSample, LuaCallback<>(std::move(callback)), speed);
}

float LuaUtility::PlayAnimQueue(Component* com, const std::string& clipName, int queueMode) {
    auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim");
    // The mode is converted only when an animation was found, so a bad number goes unnoticed on an
    // object without one.
    return anim ? anim->PlayQueue(clipName, QueueModeOf(queueMode)) : 0;
}

float LuaUtility::CrossFadeAnim(Component* com, const std::string& clipName, float fadeLength, int playMode) {
    auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim");
    return anim ? anim->CrossFadeAnim(clipName, fadeLength, PlayModeOf(playMode)) : 0;
}

float LuaUtility::CrossFadeAnimQueue(Component* com, const std::string& clipName, float fadeLength,
                                     int queueMode, int playMode) {
    auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim");
    // Both conversions finish before CrossFadeQueue is entered, so a bad mode throws with no fade
    // queued. When both are bad, either message may appear, since the order in which arguments are
    // evaluated is not fixed.
    return anim ? anim->CrossFadeQueue(clipName, fadeLength, QueueModeOf(queueMode), PlayModeOf(playMode))
                : 0;
}

void LuaUtility::StopAllAnim(Component* com) {
    if (auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim")) anim->StopAllAnim();
}

void LuaUtility::StopPlayingAnimAndReturnSample(Component* com) {
    if (auto* anim = GetComponent<SimpleAnim>(com, "SimpleAnim")) anim->StopAnimAndReturnFirstSample();
}

void LuaUtility::UISpriteAnimRewind(Component* com) {
    Require<EzUISpriteAnimation>(com, "EzUISpriteAnimation")->Rewind();
}

// Rectangles and transforms.

platform::Vector2 LuaUtility::GetRectAnchorPos(Component* com) {
    auto* rt = GetComponent<RectTransform>(com, "RectTransform");
    // Without a rectangle the caller gets a default Vector2 and no sign that the lookup failed.
    return rt ? rt->anchoredPosition() : platform::Vector2{};
}

void LuaUtility::SetAnchorPos(Component* com, float x, float y) {
    if (auto* rt = GetComponent<RectTransform>(com, "RectTransform")) rt->set_anchoredPosition({x, y});
}

void LuaUtility::SetAnchorPosX(Component* com, float x) {
    // The position is set as a pair, so y is read back and passed on: x = 5 on a rectangle at (10,
    // 20) gives (5, 20).
    if (RectTransform* rt = OwnRect(com)) rt->set_anchoredPosition({x, rt->anchoredPosition().y});
}

void LuaUtility::SetAnchorPosY(Component* com, float y) {
    if (RectTransform* rt = OwnRect(com)) rt->set_anchoredPosition({rt->anchoredPosition().x, y});
}

void LuaUtility::SetAnchorWidthHigh(Component* com, float width, float height) {
    // This writes sizeDelta and leaves the anchors alone, so width and height are the final size
    // only where the anchors coincide; between stretched anchors they are added to the anchored
    // span.
    if (RectTransform* rt = OwnRect(com)) rt->set_sizeDelta({width, height});
}

void LuaUtility::SetRotate(Component* com, float x, float y, float z) {
    GetComponent<platform::Transform>(com, "Transform")
        ->set_localRotation(platform::Quaternion::Euler(x, y, z));
}

void LuaUtility::SetRotateZ(Component* com, float z) {
    platform::Transform* t = GetComponent<platform::Transform>(com, "Transform");
    // The rotation is held as a quaternion, so x and y come from converting it back to angles.
    // They describe the same rotation but need not be the numbers last given to SetRotate.
    platform::Vector3 euler = t->localRotation().eulerAngles();
    t->set_localRotation(platform::Quaternion::Euler(euler.x, euler.y, z));
}

void LuaUtility::SetScale(Component* com, float x, float y, float z) {
    GetComponent<platform::Transform>(com, "Transform")->set_localScale({x, y, z});
}

void LuaUtility::SetLayout(Component* com, int axis) {
    auto* layout = GetComponent<platform::ILayoutController>(com, "ILayoutController");
    if (!layout) return;
    // One axis is laid out per call, and a number other than 0 or 1 does nothing, whereas
    // RectSetSizeWithCurrentAnchors throws for it.
    if (axis == 0)
        layout->SetLayoutHorizontal();
    else if (axis == 1)
        layout->SetLayoutVertical();
}

void LuaUtility::SetLayoutElementWidth(Component* com, float size, bool setWidth) {
    auto* element = GetComponent<platform::LayoutElement>(com, "LayoutElement");
    if (!element) return;
    // Only the chosen preferred dimension changes; the other keeps its value.
    if (setWidth)
        element->set_preferredWidth(size);
    else
        element->set_preferredHeight(size);
}

// Raw images and textures.

void LuaUtility::RawImgLoadTexture(Component* rawImage, std::shared_ptr<TextureAsset>& texture,
                                   const std::optional<std::string>& key, lua::Function onImgSet,
                                   bool setNativeSize) {
    auto* image = Require<RawImage>(rawImage, "RawImage");
    // Asking again for the key already held costs nothing: no reload, no resizing and no call of
    // onImgSet. The handle counts as holding its key as long as Res() reports it.
    if (texture && key && texture->Res() == *key) return;
    // `texture` is the caller's own slot and holds one handle at a time. The old handle is
    // released explicitly, because resetting the pointer destroys it only if no one else shares
    // it.
    if (texture) {
        texture->Release();
        texture.reset();
    }
    // No key means show nothing: the image is disabled and emptied, the slot stays null, and
    // onImgSet does not run.
    if (!key) {
        image->set_enabled(false);
        image->set_texture(nullptr);
        return;
    }
    // The slot is filled before Load starts, so the caller already holds the new handle when the
    // completion runs, however early that is.
    texture = std::make_shared<TextureAsset>();
    // The image may be destroyed while the load is under way; the completion tests this reference
    // before touching it. The completion does not capture the handle, so the handle is not kept
    // alive by its own callback.
    platform::Ref<RawImage> shown = image;
    std::function<void()> done = LuaOnceLogged<>(std::move(onImgSet));
    texture->Load(*key, [shown, setNativeSize, done](platform::Texture2D* loaded) {
        // A failed load is logged by the handle; the image stays as it was.
        if (!loaded || !shown) return;
        // The order matters: the texture is in place before the image is enabled, SetNativeSize
        // reads the texture from the image, and the script's function runs last, when it finds the
        // image finished.
        shown->set_texture(loaded);
        shown->set_enabled(true);
        if (setNativeSize) SetNativeSize(*shown);
        if (done) done();
    });
}

void LuaUtility::RawImgSetTexture(Component* rawImage, TextureAsset* texture, bool setNativeSize) {
    auto* image = Require<RawImage>(rawImage, "RawImage");
    // A null handle, or one whose Asset() is null, clears the image instead of leaving the old
    // picture.
    platform::Texture2D* loaded = texture ? texture->Asset() : nullptr;
    image->set_texture(loaded);
    if (loaded && setNativeSize) SetNativeSize(*image);
}

void LuaUtility::RawImgSetTexture2D(Component* rawImage, platform::Object* texture, bool setNativeSize) {
    auto* image = Require<RawImage>(rawImage, "RawImage");
    // Here null keeps the current texture, unlike in RawImgSetTexture. With setNativeSize the call
    // then still resizes the image to what it already shows.
    if (texture) image->set_texture(texture);
    if (image->texture() && setNativeSize) SetNativeSize(*image);
}

void LuaUtility::RawImgSetRenderTexture(Component* com, int size, int depth, int format, bool setNativeSize,
                                        platform::GameObject* cameraObj) {
    auto* image = GetComponent<RawImage>(com, "RawImage");
    if (!image) return;
    // The texture is square, size by size. A bad format throws here, before the image or its
    // holder is touched, and the unique_ptr frees the texture if a later step throws before Hold
    // takes it over.
    auto made = std::make_unique<platform::RenderTexture>(size, size, depth, FormatOf(format));
    // The holder on the image's object is reused when present, so repeated calls do not pile up
    // holders.
    auto* holder = image->GetComponent<platform::RenderTextureHolder>();
    if (!holder) holder = image->gameObject()->AddComponent<platform::RenderTextureHolder>();
    // Shown before the old one is freed, so the image never points at a freed texture.
    platform::RenderTexture* target = made.get();
    image->set_texture(target);
    // Ownership passes to the holder here and `made` is empty afterwards, which is why the camera
    // below is given `target`.
    holder->Hold(std::move(made));
    if (platform::Camera* camera = cameraObj ? cameraObj->GetComponent<platform::Camera>() : nullptr) {
        camera->targetTexture = target;
        // The camera draws at once into its new target, so the image need not wait for the next
        // regular frame to have content.
        camera->Render();
    }
    if (setNativeSize) SetNativeSize(*image);
}

void LuaUtility::RawImgSetAlpha(Component* rawImage, float alpha) {
    auto* image = Require<RawImage>(rawImage, "RawImage");
    // The colour is set as a whole, so it is read first to keep red, green and blue: alpha 0.25
    // turns (1, 0.5, 0, 1) into (1, 0.5, 0, 0.25).
    platform::Color c = image->color();
    c.a = alpha;
    image->set_color(c);
}

// Texts and input fields.

void LuaUtility::TextSetTxt(Component* com, const std::string& text) {
    if (auto* label = GetComponent<platform::Text>(com, "Text")) label->set_text(text);
}

platform::Vector2 LuaUtility::TextSetTxtReturnWidthHigh(Component* com, const std::string& text) {
    auto* label = GetComponent<platform::Text>(com, "Text");
    if (!label) return {};
    // The text is set before measuring, so the returned sizes belong to the new text. They are
    // what the label would like to have, not what its rectangle currently is.
    label->set_text(text);
    return {label->preferredWidth(), label->preferredHeight()};
}

void LuaUtility::SetTextOutlineEnable(Component* com, bool enable) {
    if (auto* outline = GetComponent<EzUIBetterOutline>(com, "EzUIBetterOutline"))
        outline->set_enabled(enable);
}

void LuaUtility::SetBtnText(Component* btn, const std::string& text) {
    // A nil button throws, but a button without a label is passed over. The search starts at the
    // object, so btn can be any component on it.
    if (!btn) throw component_args::NilComponent();
    if (auto* label = btn->gameObject()->GetComponentInChildren<platform::Text>()) label->set_text(text);
}

void LuaUtility::InputFieldFocus(Component* com) {
    if (auto* field = GetComponent<platform::InputField>(com, "InputField")) field->ActivateInputField();
}

std::string LuaUtility::InputFieldGetText(Component* inputField) {
    return Require<platform::InputField>(inputField, "InputField")->text();
}

void LuaUtility::InputFieldSetText(Component* inputField, const std::string& text) {
    Require<platform::InputField>(inputField, "InputField")->set_text(text);
}
