#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/addressables/Sprite.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

enum class Transtion { None = 0, ColorTint = 1, Swap = 2 };

// One graphic that a button shows in its normal, pressed and disabled looks:
// by colour, or by sprite with Swap. Sprites are named: the shared sprite of
// that name is looked up when the look is shown.
struct BtnTarget {
    platform::Ref<platform::Graphic> targetGraphic;
    Transtion transtion = Transtion::None;
    platform::Color initColor, pressColor, disableColor;
    std::string normalSprite, pressSprite, disableSprite;
    platform::Ref<platform::Image> targetImage;
    bool setNativeSize = true;

    void OnNormal() { Show(initColor, normalSprite); }
    void OnPress() { Show(pressColor, pressSprite); }
    void OnDisable() { Show(disableColor, disableSprite); }
    void SetTargetImg(platform::Sprite* sprite);
    // Takes the normal look from the graphic as it is now.
    void Init();
    void Remap(const platform::ReferenceMap& map);

private:
    void Show(platform::Color color, const std::string& sprite);
};

// Extra press and disabled looks for the button on its object.
class BtnExtend : public platform::Behaviour, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
public:
    std::vector<BtnTarget> _btnTargets;
    platform::Ref<platform::Button> _button;

    bool IsInteractable() const { return isInteractable; }
    void set_IsInteractable(bool on);

    void Start() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    bool isInteractable = true;
};
