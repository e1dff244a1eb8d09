/*
 * Steps an atlas image through a list of sprite names, driven either by elapsed time in Update or
 * by an index that an animation writes. ControlType picks the driver, and each of the two entry
 * points returns at once when the other is chosen. Both keep the position in _curFrame and hand it
 * to ShowFrame, which changes the picture.
 */
#include "ui/EzUISpriteAnimation.h"

#include "assets/CommonResMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/RemapRef.h"

using namespace platform;

void EzUISpriteAnimation::ShowFrame(int index) {
    if (!ImageSource || index < 0 || index >= FrameCount()) return;
    const std::string& name = SpriteFrames[index];
    if (ImageSource->spriteAtlas()) {
        ImageSource->set_SpriteName(name);
        return;
    }
    CommonResMgr* shared = CommonResMgr::Instance();
    ImageSource->set_sprite(shared ? shared->GetSprite(name) : nullptr);
}

void EzUISpriteAnimation::Play() {
    IsPlaying = true;
    Foward = true;
    // Without frames there is nothing to pick from.
    if (RandomStartFrame && FrameCount() > 0) {
        _curFrame = Random::Range(0, FrameCount());
        ShowFrame(_curFrame);
    }
}

void EzUISpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void EzUISpriteAnimation::Stop() {
    ShowFrame(0);
    _curFrame = 0;
    IsPlaying = false;
}

void EzUISpriteAnimation::Rewind() {
    ShowFrame(0);
    _curFrame = 0;
    Play();
}

// Replaces whatever ImageSource was set to with the component found on the same object.
void EzUISpriteAnimation::Awake() { ImageSource = GetComponent<EzUIAtlasImage>(); }

void EzUISpriteAnimation::Start() {
    if (AutoPlay)
        Play();
    else
        IsPlaying = false;
}

void EzUISpriteAnimation::Update() {
    if (ControlType != AnimLogicType::FPS || !IsPlaying || FrameCount() == 0) return;
    mDelta += Time::deltaTime();
    // At FPS 5 a step needs more than 0.2 seconds. The delta restarts at 0, so the excess is
    // dropped and a long frame still advances one step.
    if (mDelta <= 1 / FPS) return;
    mDelta = 0;
    _curFrame += Foward ? 1 : -1;
    if (_curFrame >= FrameCount()) {
        // Returning before ShowFrame leaves the last frame on screen.
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        _curFrame = 0;
    } else if (_curFrame < 0) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        _curFrame = FrameCount() - 1;
    }
    ShowFrame(_curFrame);
}

void EzUISpriteAnimation::OnDidApplyAnimationProperties() {
    if (ControlType != AnimLogicType::Animation) return;
    // An index past the end shows frame 0: with 5 frames, 7 becomes 0.
    int index = AnimIndex < FrameCount() ? AnimIndex : 0;
    if (index == _curFrame) return;
    _curFrame = index;
    ShowFrame(index);
}

// _curFrame and mDelta are not copied, so the clone counts from frame 0.
std::unique_ptr<Component> EzUISpriteAnimation::Clone() const {
    auto c = std::make_unique<EzUISpriteAnimation>();
    c->ImageSource = ImageSource;
    c->SpriteFrames = SpriteFrames;
    c->ControlType = ControlType;
    c->AnimIndex = AnimIndex;
    c->FPS = FPS;
    c->RandomStartFrame = RandomStartFrame;
    c->NativeSize = NativeSize;
    c->IsPlaying = IsPlaying;
    c->Foward = Foward;
    c->AutoPlay = AutoPlay;
    c->Loop = Loop;
    return c;
}

void EzUISpriteAnimation::RemapReferences(const ReferenceMap& map) { RemapRef(ImageSource, map); }
