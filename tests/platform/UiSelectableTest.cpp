/*
 * Drives sliders, toggles, input fields and buttons, and checks both the state they end in and the
 * exact list of events their listeners hear. Some tests call the control directly. Others build a
 * canvas with a raycaster and an event system, queue pointer input at screen positions and call
 * engine.Step() to have it delivered to the control under the pointer. Most listeners append to a
 * local vector captured by reference, so order, repeats and missing calls all show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/Canvas.h"

using namespace platform;

namespace {

// The size is a size delta, so it is the real size only while the anchors meet in one point.
// Callers that stretch the anchors afterwards pass zero to get no inset.
RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 size = {100, 100}) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->set_sizeDelta(size);
    return rt;
}

PointerEventData LeftClick() { return PointerEventData{}; }

struct UiSelectableTest : ::testing::Test {
    Engine engine;
    // Screen is static state shared between tests. The pointer positions below count on a screen
    // centre of (640, 360), so each test starts from the reset screen.
    void SetUp() override { Screen::Reset(); }
};

TEST_F(UiSelectableTest, SliderClampsRoundsAndTellsOnlyOfChanges) {
    struct Case {
        float set;
        bool whole;
        float value;
    };
    const Case cases[] = {
        {3.25f, false, 3.25f}, {-3, false, 0}, {12, false, 10},  // clamped to 0..10
        {3.5f, true, 4},       {2.5f, true, 2}, {7.4f, true, 7},  // halves go to the even neighbour
        {12, true, 10},
    };
    // The value starts at 5 without a notification, and no case ends at 5, so the first set must
    // be heard. The second set changes nothing and must stay silent, which leaves exactly one
    // entry holding the clamped and rounded value, not the one passed in.
    for (const Case& c : cases) {
        auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
        slider->SetRange(10, 0);  // given in either order
        slider->set_wholeNumbers(c.whole);
        slider->SetValueWithoutNotify(5);
        std::vector<float> heard;
        slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
        slider->set_value(c.set);
        slider->set_value(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(heard, (std::vector<float>{c.value})) << c.set;
    }

    auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
    slider->set_maxValue(10);
    slider->SetValueWithoutNotify(8);
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    slider->set_maxValue(5);  // a bound that moves past the value takes it along
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
    // Both bounds are now 5, so a plain (value - min) / (max - min) would divide by zero; the
    // slider reports 0 instead. The value itself stays at 5, so no second event is heard.
    slider->set_minValue(5);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);  // no range: nothing to be part of
    EXPECT_EQ(heard, (std::vector<float>{5}));
}

TEST_F(UiSelectableTest, SliderFollowsThePointerAndShowsTheValue) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto* system = GameObject::Create("events")->AddComponent<EventSystem>();
    RectTransform* root = AddRect("slider", canvas->transform(), {200, 20});  // spans 540..740 on screen
    // The image gives the raycaster something to hit; the pointer events then reach the slider on
    // the same object.
    root->gameObject()->AddComponent<Image>();
    auto* slider = root->gameObject()->AddComponent<Slider>();
    slider->set_maxValue(10);
    RectTransform* area = AddRect("area", root, {0, 0});
    // Stretching the area with a zero size delta makes it as large as the slider, and the fill's
    // anchors are fractions of this area.
    area->set_anchorMin({0, 0});
    area->set_anchorMax({1, 1});
    RectTransform* fill = AddRect("fill", area, {0, 0});
    slider->set_fillRect(fill);

    system->input().Press({590, 360});
    engine.Step();
    // The press is 50 units into the 200 wide slider, a quarter of the way, which is 2.5 on the
    // range 0 to 10.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.25f, 1}));
    // Move and release are queued for the same step, so the drag must take effect before the
    // release ends it: (690 - 540) / 200 gives 7.5.
    system->input().Move({690, 360});  // a slider drags from the first pixel
    system->input().Release({690, 360});
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);

    slider->set_direction(Slider::Direction::RightToLeft);
    // From right to left the fill is held at the right edge, so its lower anchor moves to 1 - 0.75
    // = 0.25.
    EXPECT_EQ(fill->anchorMin(), (Vector2{0.25f, 0}));
    slider->set_interactable(false);
    // An interactable slider would go to (740 - 560) / 200 = 0.9 of the range here, so a value
    // still at 7.5 shows that the tap was ignored.
    system->input().Tap({560, 360});
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

TEST_F(UiSelectableTest, ToggleGroupKeepsOneOn) {
    GameObject* root = GameObject::Create("tabs");
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::Create("tab" + std::to_string(i), root->transform())->AddComponent<Toggle>();
        t->onValueChanged().AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        // No toggle is switched on by the test, yet the last one ends up as the only active one: a
        // new toggle starts on, and joining the group switches off the one that was on before.
        t->set_group(group);
        toggles.push_back(t);
    }
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    // Joining the group also raises events, so the list is emptied before the clicks are looked
    // at.
    heard.clear();
    PointerEventData click = LeftClick();
    toggles[0]->OnPointerClick(click);
    // The group switches the old toggle off before the new one announces itself, so listeners
    // never hear of two being on.
    EXPECT_EQ(heard, (std::vector<std::string>{"2-", "0+"}));
    toggles[0]->OnPointerClick(click);  // the last one on cannot be switched off
    EXPECT_TRUE(toggles[0]->isOn());

    group->set_allowSwitchOff(true);
    toggles[0]->OnPointerClick(click);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Nothing is on at this point, so a click that got through would be visible as this toggle
    // turning on.
    toggles[1]->set_interactable(false);
    toggles[1]->OnPointerClick(click);
    EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(UiSelectableTest, InputFieldTakesWhatItsContentTypeAllows) {
    using C = InputField::ContentType;
    // The text column is what the field keeps and the shown column is what its label displays; the
    // two differ only for the masked types. Refused characters are dropped one by one and the rest
    // is kept, so "-12-3a4" loses the second minus and the letter and becomes "-1234".
    struct Case {
        C type;
        int limit;
        const char* in;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {C::Standard, 0, "Hi\nthere", "Hithere", "Hithere"},  // one line
        {C::Standard, 5, "abcdefgh", "abcde", "abcde"},
        {C::IntegerNumber, 0, "-12-3a4", "-1234", "-1234"},
        {C::IntegerNumber, 3, "a12345", "123", "123"},  // the limit counts the characters taken
        {C::DecimalNumber, 0, "3.14.15", "3.1415", "3.1415"},
        {C::Alphanumeric, 0, "ab c_9", "abc9", "abc9"},
        {C::Name, 0, "jOHN  o'neil", "John O'neil", "John O'neil"},
        {C::EmailAddress, 0, "a..b@@c.d", "a.b@c.d", "a.b@c.d"},
        {C::Pin, 0, "12ab34", "1234", "****"},
        {C::Password, 0, "s3cr\xC3\xA9t", "s3cr\xC3\xA9t", "******"},  // masked by character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        GameObject* go = GameObject::Create("field");
        auto* field = go->AddComponent<InputField>();
        auto* label = GameObject::CreateWith<RectTransform>("label", go->transform())->AddComponent<Text>();
        field->set_textComponent(label);
        field->set_contentType(c.type);
        field->set_characterLimit(c.limit);
        // The type, limit and label are set first, so this one call has to filter the text and
        // refresh the label.
        field->set_text(c.in);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(label->text(), c.shown);
    }
}

TEST_F(UiSelectableTest, InputFieldEditsWhileFocusedAndEndsWhenLetGo) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto* system = GameObject::Create("events")->AddComponent<EventSystem>();
    RectTransform* box = AddRect("field", canvas->transform(), {300, 40});  // centred on 640, 360
    box->gameObject()->AddComponent<Image>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->set_contentType(InputField::ContentType::IntegerNumber);
    field->set_characterLimit(4);
    auto* placeholder = AddRect("hint", box)->gameObject()->AddComponent<Text>();
    field->set_placeholder(placeholder);
    std::vector<std::string> changed, ended;
    field->onValueChanged().AddListener([&](const std::string& t) { changed.push_back(t); });
    field->onEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });

    field->Type("12");  // not focused: nothing
    EXPECT_TRUE(changed.empty());
    system->input().Tap({640, 360});
    engine.Step();
    EXPECT_TRUE(field->isFocused());
    field->Type("1x2345");
    // Typing goes in character by character with one event for each one accepted. The letter is
    // refused by the type and the 5 by the limit of 4, so neither raises an event.
    EXPECT_EQ(changed, (std::vector<std::string>{"1", "12", "123", "1234"}));
    EXPECT_FALSE(placeholder->enabled());

    system->input().Tap({100, 100});  // a press elsewhere takes the selection away
    engine.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"1234"}));
}

TEST_F(UiSelectableTest, ButtonKeepsEditorListenersAndHonoursCanvasGroups) {
    GameObject* panel = GameObject::Create("panel");
    auto* button = GameObject::Create("button", panel->transform())->AddComponent<Button>();
    std::vector<std::string> calls;
    button->onClick().AddPersistentListener([&] { calls.push_back("editor"); });
    button->onClick().AddListener([&] { calls.push_back("code"); });
    PointerEventData click = LeftClick();
    // Called directly on the button, so no event system or canvas is needed. Persistent listeners
    // run before the run-time ones.
    button->OnPointerClick(click);
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "code"}));

    // Clones carry the editor listeners only; removing all removes the run-time ones.
    calls.clear();
    auto* copy = Instantiate(button->gameObject())->GetComponent<Button>();
    // The clone's listener still holds a reference to the same vector, so of the two entries
    // expected below one comes from the clone and one from the original.
    copy->Click();
    button->onClick().RemoveAllListeners();
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "editor"}));

    calls.clear();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->set_interactable(false);
    // Click reports whether it went through. The refused click calls no listener, so the list ends
    // with a single entry, from the click after the groups above are cut off.
    EXPECT_FALSE(button->Click());
    GameObject* inner = button->gameObject();
    inner->AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);  // cuts the groups above off
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"editor"}));
}

}  // namespace
