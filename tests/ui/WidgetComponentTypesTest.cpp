/*
 * Feeds JSON fields to the registered widget types and checks the components they produce. Add
 * looks a type up by name and runs its add function on a fresh object, so the tests cover
 * registration and field reading together. Good fields must end up in the component, and bad ones
 * must throw std::invalid_argument.
 */
#include <rapidjson/document.h>

#include <stdexcept>

#include "platform/addressables/ComponentRegistry.h"
#include "ui/EzUIMirror.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/SimpleAnim.h"
#include "ui/WidgetComponentTypes.h"
#include "WidgetFixture.h"

using namespace platform;
using CR = ComponentRegistry;

struct WidgetTypesTest : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterWidgetComponentTypes();
    }
    void TearDown() override {
        // The registry is static, so the types registered in SetUp would otherwise stay for later
        // tests.
        WidgetTest::TearDown();
        CR::ResetForTests();
    }
    // An unknown type name fails the test but leaves only this helper, since ASSERT returns from
    // the function it stands in.
    static void Add(GameObject& go, const char* type, const char* json) {
        rapidjson::Document d;
        d.Parse(json);
        const CR::Entry* e = CR::Find(type);
        ASSERT_NE(e, nullptr) << type;
        e->add(go, d);
    }
};

TEST_F(WidgetTypesTest, TemplatesSetTheEditorFields) {
    auto* go = UiObject("w");
    // Enum fields arrive as numbers: 2 stands for FPS in ControlType and for Quarter in
    // mirrorType.
    Add(*go, "EzUISpriteAnimation", R"({"ControlType": 2, "FPS": 12, "Loop": true, "RandomStartFrame": false})");
    Add(*go, "SimpleAnim", R"({"LayerSettings": [{"ClipName": "open", "Layer": 2}]})");
    Add(*go, "EzUIMirror", R"({"mirrorType": 2})");
    auto* anim = go->GetComponent<EzUISpriteAnimation>();
    EXPECT_EQ(anim->ControlType, AnimLogicType::FPS);
    EXPECT_EQ(anim->FPS, 12);
    EXPECT_TRUE(anim->Loop);
    EXPECT_FALSE(anim->RandomStartFrame);
    ASSERT_EQ(go->GetComponent<SimpleAnim>()->LayerSettings.size(), 1u);
    EXPECT_EQ(go->GetComponent<SimpleAnim>()->LayerSettings[0].Layer, 2);
    EXPECT_EQ(go->GetComponent<EzUIMirror>()->mirrorType(), MirrorType::Quarter);
}

TEST_F(WidgetTypesTest, SimpleAnimCurvesAreNamedAndKeyed) {
    auto* go = UiObject("w");
    // Keys out of order, tangents left out on one of them.
    Add(*go, "SimpleAnim", R"({"Curves": [
        {"Name": "up", "Curve": [{"time": 1, "value": 2, "inTangent": 0.5}, {"time": 0, "value": 1}]},
        {"Name": "flat", "Curve": []}]})");
    auto* anim = go->GetComponent<SimpleAnim>();
    const AnimationCurve* up = anim->GetAnimationCurve("up");
    ASSERT_NE(up, nullptr);
    ASSERT_EQ(up->length(), 2);
    // The key at time 0 was written second, so the keys have been sorted by time.
    EXPECT_EQ(up->keys()[0].time, 0);
    EXPECT_EQ(up->keys()[1].inTangent, 0.5f);
    EXPECT_EQ(up->Evaluate(0), 1);
    EXPECT_EQ(up->Evaluate(1), 2);
    // An empty curve is still found under its name, with length 0; an unknown name gives null.
    ASSERT_NE(anim->GetAnimationCurve("flat"), nullptr);
    EXPECT_EQ(anim->GetAnimationCurve("flat")->length(), 0);
    EXPECT_EQ(anim->GetAnimationCurve("down"), nullptr);
}

// The rows cover numbers that are not accepted, objects where a list belongs, a curve without its
// keys, a key without its value and a value of the wrong type.
TEST_F(WidgetTypesTest, BadFieldsAreRefused) {
    for (auto [type, json] : std::vector<std::pair<const char*, const char*>>{
             {"EzUISpriteAnimation", R"({"ControlType": 0})"},
             {"EzUISpriteAnimation", R"({"FPS": 0})"},
             {"EzUIMirror", R"({"mirrorType": 3})"},
             {"SimpleAnim", R"({"LayerSettings": {}})"},
             {"SimpleAnim", R"({"Curves": {}})"},
             {"SimpleAnim", R"({"Curves": [{"Name": "a"}]})"},
             {"SimpleAnim", R"({"Curves": [{"Name": "a", "Curve": [{"time": 0}]}]})"},
             {"SimpleAnim", R"({"Curves": [{"Name": "a", "Curve": [{"time": 0, "value": "x"}]}]})"}}) {
        // A new object for each row keeps anything a refused add left behind out of the next one.
        auto* go = UiObject("w");
        EXPECT_THROW(Add(*go, type, json), std::invalid_argument) << type << " " << json;
    }
}
