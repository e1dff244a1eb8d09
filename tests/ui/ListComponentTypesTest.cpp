/*
 * Builds components from JSON through the registry, as a template loader does, and checks that
 * values and references arrive. Times are set at once, but references name objects by path and
 * those may not exist yet. They are therefore kept as links until ResolveTree runs over the
 * finished tree, which must happen before the object wakes.
 */
#include <rapidjson/document.h>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/ui/TemplateLinks.h"
#include "ui/ListComponentTypes.h"
#include "ui/LongPressEventTrigger.h"
#include "ui/ViewPopBar.h"
#include "PointerFixture.h"

using namespace platform;
using CR = ComponentRegistry;

struct ListComponentTypesTest : PointerTest {
    void SetUp() override {
        PointerTest::SetUp();
        RegisterListComponentTypes();
    }
    void TearDown() override {
        PointerTest::TearDown();
        // The registry is global, so the types added in SetUp are taken out again.
        CR::ResetForTests();
    }
    // Parses the JSON and hands it to the adder registered under the type name. A failed assertion
    // leaves just this helper, and the calling test carries on.
    static void Add(GameObject& go, const char* type, const char* json) {
        rapidjson::Document d;
        d.Parse(json);
        const CR::Entry* e = CR::Find(type);
        ASSERT_NE(e, nullptr) << type;
        e->add(go, d);
    }
};

TEST_F(ListComponentTypesTest, TemplatesSetTimesAndReferencesByPath) {
    // As a template is built: the object first, asleep; its children later.
    GameObject* bar = Box("bar", {300, 300}, {400, 60});
    // Asleep, so that the components do not wake with references still unset.
    bar->SetActive(false);
    Add(*bar, "ViewPopBar",
        R"({"_showTime": 0.3, "_hideTime": 0.4, "_text": "label", "_image": "icon", "_canvasGroup": ""})");
    Add(*bar, "LongPressEventTrigger", R"({"durationOnPress": 0.6})");
    // Added after the ViewPopBar that refers to it, as are the two children, so none of the three
    // references could have been resolved when the JSON was read.
    bar->AddComponent<CanvasGroup>();
    Box("label", {300, 300}, {400, 60}, bar)->AddComponent<Text>();
    GameObject* icon = Box("icon", {100, 300}, {40, 40}, bar);
    TemplateLinks::ResolveTree(*bar);  // once the whole template is built
    bar->SetActive(true);

    auto* view = bar->GetComponent<ViewPopBar>();
    EXPECT_FLOAT_EQ(view->_showTime, 0.3f);
    EXPECT_FLOAT_EQ(view->_hideTime, 0.4f);
    EXPECT_EQ(view->_text.get(), bar->transform()->GetChild(0)->gameObject()->GetComponent<Text>());
    EXPECT_EQ(view->_image.get(), icon->GetComponent<Image>());
    EXPECT_EQ(view->_canvasGroup.get(), bar->GetComponent<CanvasGroup>());
    EXPECT_FLOAT_EQ(bar->GetComponent<LongPressEventTrigger>()->durationOnPress, 0.6f);
}
