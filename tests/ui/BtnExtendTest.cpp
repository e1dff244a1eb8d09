/*
 * Checks that one button state drives the look of several targets, here one tinted by colour and
 * one swapping sprites. The fixture wires both to a BtnExtend; a Step lets it start, then pointer
 * events are handed to it directly.
 */
#include "platform/ui/PointerEventData.h"
#include "ui/BtnExtend.h"
#include "WidgetFixture.h"

using namespace platform;

struct BtnExtendTest : WidgetTest {
    GameObject* go = UiObject("btn");
    Button* button = go->AddComponent<Button>();
    Image* tint = UiObject("tint", go)->AddComponent<Image>();
    Image* swap = UiObject("swap", go)->AddComponent<Image>();
    BtnExtend* ext = go->AddComponent<BtnExtend>();
    PointerEventData data;

    static constexpr Color kInit{1, 1, 1, 1}, kPress{0.5f, 0.5f, 0.5f, 1}, kOff{0.2f, 0.2f, 0.2f, 1};

    void SetUp() override {
        WidgetTest::SetUp();
        ShareSprites({"normal", "press", "off"});
        BtnTarget byColour;
        byColour.targetGraphic = tint;
        byColour.transtion = Transtion::ColorTint;
        byColour.initColor = kInit;
        byColour.pressColor = kPress;
        byColour.disableColor = kOff;
        BtnTarget bySprite;
        bySprite.targetGraphic = swap;
        bySprite.transtion = Transtion::Swap;
        bySprite.targetImage = swap;
        bySprite.normalSprite = "normal";
        bySprite.pressSprite = "press";
        bySprite.disableSprite = "off";
        bySprite.setNativeSize = false;
        // The targets are filled in by hand before the first Step, so the tests compare against
        // known looks rather than ones captured by Init.
        ext->_btnTargets = {byColour, bySprite};
        ext->_button = button;
    }
};

TEST_F(BtnExtendTest, PressReleaseAndDisableChangeEveryTargetsLook) {
    Step();
    ext->OnPointerDown(data);
    EXPECT_EQ(tint->color(), kPress);
    EXPECT_EQ(swap->sprite(), Shared("press"));
    ext->OnPointerUp(data);
    EXPECT_EQ(tint->color(), kInit);
    EXPECT_EQ(swap->sprite(), Shared("normal"));

    // The switch passes through to the Button and shows the disabled look at once, with no Step
    // between.
    ext->set_IsInteractable(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(tint->color(), kOff);
    EXPECT_EQ(swap->sprite(), Shared("off"));
    // Not interactable: presses leave the disabled look alone.
    ext->OnPointerDown(data);
    ext->OnPointerUp(data);
    EXPECT_EQ(tint->color(), kOff);
    EXPECT_EQ(swap->sprite(), Shared("off"));
}

TEST_F(BtnExtendTest, StartTakesTheButtonsSwitch) {
    // Set before the first Step, since it is Start that copies the button's state. The sprite is
    // still null after the press: neither Start nor the press applied a look.
    button->set_interactable(false);
    Step();
    EXPECT_FALSE(ext->IsInteractable());
    ext->OnPointerDown(data);
    EXPECT_EQ(swap->sprite(), nullptr);
}

TEST_F(BtnExtendTest, InitCapturesTheNormalLook) {
    tint->set_color(kPress);
    swap->set_sprite(Shared("press"));
    BtnTarget colour;
    colour.targetGraphic = tint;
    colour.Init();
    EXPECT_EQ(colour.initColor, kPress);
    BtnTarget sprite;
    sprite.targetGraphic = swap;
    sprite.transtion = Transtion::Swap;
    sprite.Init();
    // Init fills targetImage from targetGraphic and records the sprite by name, not by pointer.
    EXPECT_EQ(sprite.targetImage.get(), swap);
    EXPECT_EQ(sprite.normalSprite, "press");
}
