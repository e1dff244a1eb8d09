#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/UIBehaviour.h"

class EzUIAtlasImage;

enum class AnimLogicType { Animation = 1, FPS = 2 };

// Flips the sprite of the atlas image on its object through a list of frames,
// at a frame rate or by an index that an animation clip writes. A frame is a
// sprite's name: the image's atlas's sprite of that name when it has an atlas,
// else the shared sprite of that name.
class EzUISpriteAnimation : public platform::UIBehaviour {
public:
    platform::Ref<EzUIAtlasImage> ImageSource;
    std::vector<std::string> SpriteFrames;
    AnimLogicType ControlType = AnimLogicType::Animation;
    int AnimIndex = 0;
    float FPS = 5;
    bool RandomStartFrame = true;
    bool NativeSize = false;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
    int curFrame() const { return _curFrame; }

    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();

    // Called by the animation driver once it has written new values (AnimIndex).
    void OnDidApplyAnimationProperties();

    void Awake() override;
    void Start() override;
    void Update() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void ShowFrame(int index);

    int _curFrame = 0;
    float mDelta = 0;
};
