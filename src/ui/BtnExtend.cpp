/*
 * Switches a button's extra graphics between looks as pointer events and the interactable flag
 * change. `BtnExtend` passes each change to its targets, and each target applies a colour or looks
 * up a shared sprite by name. `Init` must have recorded the normal look before `OnNormal` can
 * restore it.
 */
#include "ui/BtnExtend.h"

#include "assets/CommonResMgr.h"
#include "platform/engine/GameObject.h"
#include "ui/RemapRef.h"

using namespace platform;

void BtnTarget::Show(Color color, const std::string& sprite) {
    if (transtion == Transtion::Swap) {
        CommonResMgr* shared = CommonResMgr::Instance();
        // Without the resource manager the image's sprite is set to null.
        SetTargetImg(shared ? shared->GetSprite(sprite) : nullptr);
    } else if (targetGraphic) {
        targetGraphic->set_color(color);
    }
}

void BtnTarget::SetTargetImg(Sprite* sprite) {
    if (!targetImage) return;
    targetImage->set_sprite(sprite);
    if (setNativeSize) targetImage->SetNativeSize();
}

void BtnTarget::Init() {
    if (!targetGraphic) return;
    if (transtion != Transtion::Swap) {
        initColor = targetGraphic->color();
        return;
    }
    // `targetImage` is taken from the graphic when that is an `Image`; `SetTargetImg` does nothing
    // while it is null.
    if (auto* image = dynamic_cast<Image*>(targetGraphic.get())) {
        targetImage = image;
        normalSprite = image->sprite() ? image->sprite()->name() : std::string();
    }
}

void BtnTarget::Remap(const ReferenceMap& map) {
    RemapRef(targetGraphic, map);
    RemapRef(targetImage, map);
}

void BtnExtend::set_IsInteractable(bool on) {
    isInteractable = on;
    if (_button) _button->set_interactable(on);
    for (BtnTarget& t : _btnTargets) on ? t.OnNormal() : t.OnDisable();
}

void BtnExtend::Start() {
    if (!_button) _button = GetComponent<Button>();
    // The button's own state replaces the flag here; without a button the flag keeps its value.
    if (_button) isInteractable = _button->interactable();
}

void BtnExtend::OnPointerDown(PointerEventData&) {
    if (!isInteractable) return;
    for (BtnTarget& t : _btnTargets) t.OnPress();
}

void BtnExtend::OnPointerUp(PointerEventData&) {
    // A button disabled while pressed keeps its disabled look on release.
    if (!isInteractable) return;
    for (BtnTarget& t : _btnTargets) t.OnNormal();
}

std::unique_ptr<Component> BtnExtend::Clone() const {
    auto c = std::make_unique<BtnExtend>();
    c->_btnTargets = _btnTargets;
    c->_button = _button;
    c->isInteractable = isInteractable;
    return c;
}

void BtnExtend::RemapReferences(const ReferenceMap& map) {
    RemapRef(_button, map);
    for (BtnTarget& t : _btnTargets) t.Remap(map);
}
