/*
 * Builds UI objects from JSON templates and checks that component fields are read, that path
 * fields turn into links to other objects, and that bad input is refused. Component types have to
 * be registered before a template is built, then Parse takes the text and Build makes the objects
 * and connects them. Bad fields and links surface as exceptions from Build, whose messages name
 * the field and mostly the object. Registration, template links and log receivers are global, so
 * the fixture undoes them after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TemplateLinks.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiComponentTypes.h"

using namespace platform;

namespace {

struct UiTemplateTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> errors;
    int receiver = 0;
    void SetUp() override {
        RegisterUiComponentTypes();
        // Collects logged errors only, so that a build which succeeds but complains can still fail
        // a test. The lambda holds a pointer to the fixture, so it must be removed before the
        // fixture is gone.
        receiver = Debug::AddReceiver([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        // The id from SetUp takes out just this receiver; the two resets then clear the static
        // registries, so the next test registers its types afresh.
        Debug::RemoveReceiver(receiver);
        ComponentRegistry::ResetForTests();
        TemplateLinks::ResetForTests();
    }
};

TEST_F(UiTemplateTest, ControlsReadTheirFieldsAndLinkByPath) {
    // Paths start from the object that carries the component: "view/items" is looked up below
    // "list", and "fill" below "volume". The targets are children listed after the component, so
    // links can be connected only once the children exist. Enum fields are given as numbers, and
    // the checks below tie them to the named values, such as movementType 2 to Clamped.
    auto t = GameObjectTemplate::Parse(R"({
      "name": "panel",
      "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 300] } },
                      { "type": "ToggleGroup", "fields": { "allowSwitchOff": true } } ],
      "children": [
        { "name": "list", "components": [
            { "type": "RectTransform" },
            { "type": "ScrollRect", "fields": { "content": "view/items", "viewport": "view", "horizontal": false,
                                                "movementType": 2, "inertia": false } } ],
          "children": [ { "name": "view", "components": [ { "type": "RectTransform" } ],
                          "children": [ { "name": "items", "components": [
                              { "type": "RectTransform" },
                              { "type": "HorizontalLayoutGroup",
                                "fields": { "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": 4 } } ] } ] } ] },
        { "name": "volume", "components": [
            { "type": "RectTransform" },
            { "type": "Image", "fields": { "color": [1, 0, 0], "type": 3, "fillMethod": 0, "fillAmount": 0.5 } },
            { "type": "Slider", "fields": { "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 2.6,
                                            "direction": 2, "targetGraphic": "", "fillRect": "fill" } } ],
          "children": [ { "name": "fill", "components": [ { "type": "RectTransform" } ] } ] },
        { "name": "mute", "components": [ { "type": "Toggle", "fields": { "isOn": false } } ] },
        { "name": "name", "components": [
            { "type": "InputField", "fields": { "contentType": 5, "characterLimit": 8, "text": "ann lee",
                                                "textComponent": "label" } } ],
          "children": [ { "name": "label", "components": [ { "type": "Text", "fields": { "fontSize": 20 } } ] } ] }
      ] })");
    GameObject* panel = t->Build(nullptr);
    Transform* root = panel->transform();

    auto* scroll = root->Find("list")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(), root->Find("list/view/items"));
    EXPECT_EQ(scroll->viewport(), root->Find("list/view"));
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    auto* row = root->Find("list/view/items")->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row->padding(), (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(row->childAlignment(), TextAnchor::MiddleCenter);

    auto* slider = root->Find("volume")->GetComponent<Slider>();
    // Whole numbers turn the given 2.6 into 3, which lies within the range 1 to 5. This needs
    // wholeNumbers, both bounds and the value to work together.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_EQ(slider->direction(), Slider::Direction::BottomToTop);
    EXPECT_EQ(slider->fillRect(), root->Find("volume/fill"));
    EXPECT_EQ(slider->targetGraphic(), root->Find("volume")->GetComponent<Image>());
    // The template gives three numbers for the colour, and the alpha left out becomes 1.
    EXPECT_EQ(slider->targetGraphic()->color(), (Color{1, 0, 0, 1}));

    auto* mute = root->Find("mute")->GetComponent<Toggle>();
    EXPECT_FALSE(mute->isOn());
    auto* field = root->Find("name")->GetComponent<InputField>();
    // The text from the template passes through the content type like any other: "ann lee" is
    // capitalised word by word, and its seven characters fit the limit of 8. The linked label must
    // show the result too.
    EXPECT_EQ(field->text(), "Ann Lee");
    EXPECT_EQ(field->textComponent()->text(), "Ann Lee");
    // Everything above was valid, so nothing may have been logged as an error along the way.
    EXPECT_TRUE(errors.empty());

    // A copy's links point into the copy.
    GameObject* copy = Instantiate(panel);
    EXPECT_EQ(copy->transform()->Find("list")->GetComponent<ScrollRect>()->content(),
              copy->transform()->Find("list/view/items"));
}

TEST_F(UiTemplateTest, BadFieldsAndLinksAreRefusedWithTheObjectAndTheField) {
    // The message is only a part of the expected text. Where it starts with "panel/x" the case
    // also checks that the object's path is reported, and the shorter ones check the field and the
    // reason alone.
    struct Case {
        const char* components;
        const char* message;
    } cases[] = {
        {R"({ "type": "Image", "fields": { "type": 7 } })", "panel/x: Image: field \"type\" must be 0 to 3"},
        {R"({ "type": "Image", "fields": { "color": [1, 0] } })", "field \"color\" must be an array of 3 or 4 numbers"},
        {R"({ "type": "Image", "fields": { "fillAmount": "full" } })", "field \"fillAmount\" must be a number"},
        {R"({ "type": "Image", "fields": { "colour": [1, 0, 0] } })", "panel/x: Image: no field \"colour\""},
        // Links must find what they name, and stay within the template.
        {R"({ "type": "Button", "fields": { "targetGraphic": "../../x" } })",
         "panel/x: field \"targetGraphic\": no object \"../../x\""},
        {R"({ "type": "Button", "fields": { "targetGraphic": ".." } })",
         "panel/x: field \"targetGraphic\": \"panel\" has nothing for \"targetGraphic\""},
        {R"({ "type": "Button", "fields": { "targetGraphic": "" } })",
         "panel/x: field \"targetGraphic\": \"x\" has nothing for \"targetGraphic\""},
        {R"({ "type": "Button", "fields": { "targetGraphic": 3 } })", "field \"targetGraphic\" must be a path"},
    };
    for (const Case& c : cases) {
        // Each snippet becomes the sole component of an object "x" under the root "panel". From
        // "x", the path ".." reaches the panel, which has no graphic to offer, while "../../x"
        // climbs above the template's root and finds no object.
        std::string json = std::string(R"({ "name": "panel", "children": [ { "name": "x", "components": [ )") +
                           c.components + " ] } ] }";
        // Parsing stays outside the try block: these texts are well-formed JSON, and the refusal
        // is expected from Build. An exception thrown here would fail the test.
        auto t = GameObjectTemplate::Parse(json);
        try {
            t->Build(nullptr);
            ADD_FAILURE() << c.components << " was taken";
        } catch (const std::runtime_error& e) {
            // Searching for the message inside what() lets the exception carry more context around
            // it; on a mismatch the whole text is printed.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Nothing half-built is left behind.
        EXPECT_TRUE(Engine::Current()->activeScene()->GetRootGameObjects().empty()) << c.components;
    }
}

}  // namespace
