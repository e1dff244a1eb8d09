// Widgets set up by templates alone, as content ships them: inactive
// templates that lists and dialogs clone, links that must point into each
// clone, and fields that only a template sets.
#include <memory>
#include <string>
#include <vector>

#include "assets/CommonResMgr.h"
#include "framework/CachedClone.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Instantiate.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TemplateLinks.h"
#include "platform/ui/Text.h"
#include "ui/BtnExtend.h"
#include "ui/CameraAdapter.h"
#include "ui/DragSupport.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/HoleMask.h"
#include "ui/ListComponentTypes.h"
#include "ui/LuaInjector.h"
#include "ui/LuaItem.h"
#include "ui/LuaSimpleList.h"
#include "ui/ScriptListComponentTypes.h"
#include "ui/ViewComponentTypes.h"
#include "ui/ViewDialog.h"
#include "ui/WidgetComponentTypes.h"
#include "PointerFixture.h"

using namespace platform;

namespace {

// Templates name their components by type string, so the types must be registered before a test
// calls Build. The registry, the links and the resource manager are static and are emptied again
// after each test.
struct UiTemplatesTest : PointerTest {
    // CommonResMgr is handed plain pointers to these atlases. The fixture owns them, and as
    // members they last until after TearDown has reset the manager.
    std::vector<std::unique_ptr<SpriteAtlas>> atlases;

    void SetUp() override {
        PointerTest::SetUp();
        Tweens::Reset();
        RegisterViewComponentTypes();
        RegisterListComponentTypes();
        RegisterWidgetComponentTypes();
        RegisterScriptListComponentTypes();
    }
    void TearDown() override {
        // Running tweens are dropped before the base fixture takes its scene down, so that none is
        // left to act on objects that go away there.
        Tweens::Reset();
        PointerTest::TearDown();
        CommonResMgr::ResetInstanceForTests();
        ComponentRegistry::ResetForTests();
        TemplateLinks::ResetForTests();
    }
    GameObject* Build(const std::string& json) { return GameObjectTemplate::Parse(json)->Build(canvas->transform()); }
    // The path has to exist below root, as the transform found is used straight away.
    static GameObject* At(GameObject* root, const char* path) { return root->transform()->Find(path)->gameObject(); }
    // Shared sprites of these names, as the content's atlases give them.
    void ShareSprites(const std::string& namesJson) {
        atlases.push_back(std::make_unique<SpriteAtlas>(R"({"sprites": )" + namesJson + "}"));
        GameObject* go = GameObject::Create("shared");
        // The object is switched on only after the atlas is set, so the manager already has its
        // sprites when it becomes active.
        go->SetActive(false);
        go->AddComponent<CommonResMgr>()->CachedAtlass = {atlases.back().get()};
        go->SetActive(true);
    }
};

TEST_F(UiTemplatesTest, AnInactiveBubbleTemplateShowsCountsDownAndGivesWay) {
    // Links are paths from the object that carries the component: "Bubble" is looked up from the
    // root, "Body" and "Body/Words" from the bubble itself. That is what lets a clone find its own
    // parts.
    GameObject* root = Build(R"({ "name": "dialogs",
        "components": [ { "type": "RectTransform" },
                        { "type": "ViewDialog", "fields": { "_dialogItem": "Bubble" } } ],
        "children": [
          { "name": "Bubble", "active": false,
            "components": [ { "type": "RectTransform" },
                            { "type": "DialogItem", "fields": { "_animInTime": 0.2, "_animOutTime": 0.2,
                                                                "_root": "Body", "_contenText": "Body/Words" } } ],
            "children": [ { "name": "Body", "components": [ { "type": "RectTransform" }, { "type": "Image" } ],
                            "children": [ { "name": "Words", "components": [ { "type": "RectTransform" },
                                                                             { "type": "Text" } ] } ] } ] },
          { "name": "Target", "components": [ { "type": "RectTransform" } ] } ] })");
    auto* view = root->GetComponent<ViewDialog>();
    Transform* target = At(root, "Target")->transform();
    view->ShowDialog(target, "one", 1);
    // The same target already has a bubble, so this text has to wait; the checks below still find
    // "one" on show.
    view->ShowDialog(target, "two", 1);
    DialogItem* first = view->Shown(target);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->gameObject(), At(root, "Bubble"));
    EXPECT_FALSE(At(root, "Bubble")->activeSelf());
    // The clone's parts are its own: its body, its text, its graphics.
    ASSERT_TRUE(first->_root && first->_contenText);
    EXPECT_EQ(first->_root->transform()->parent(), first->transform());
    EXPECT_EQ(first->_contenText->text(), "one");
    Image* body = first->_root->GetComponent<Image>();
    // No frame has run yet: the bubble is transparent from the moment it is shown, and the opening
    // animation of 0.2 s brings the alpha up to 1.
    EXPECT_EQ(body->color().a, 0);

    for (int i = 0; i < 5; ++i) Frame();  // 0.25 s: opened
    EXPECT_TRUE(first->_root->activeSelf());
    EXPECT_TRUE(first->RealStart());
    EXPECT_FLOAT_EQ(body->color().a, 1);
    EXPECT_FLOAT_EQ(first->_root->transform()->localScale().x, 1);
    int frames = 0;
    // A frame is 0.05 s, so the bubble's 1 s takes about 20 frames. The 0.25 s spent above on
    // opening does not count towards it. The limit of 100 ends the loop if the bubble does not
    // give way.
    while (view->Shown(target) == first && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 20, 1);  // its second, counted once open
    DialogItem* second = view->Shown(target);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->_contenText->text(), "two");
    // The first bubble counts as done once the second has taken its place, but it still needs its
    // 0.2 s closing animation before its object is switched off and becomes a spare.
    EXPECT_TRUE(first->IsDone());
    for (int i = 0; i < 5; ++i) Frame();  // closed: back in the pool
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->GetComponent<CachedClone>()->IsSpare());
}

TEST_F(UiTemplatesTest, ListRowsClonedFromAnInactiveRowKeepTheirLinksInside) {
    // The row refers to its one child in two ways, as the component behind the injector's key and
    // as the object a drag ignores, so both kinds of link are checked in the clones.
    GameObject* root = Build(R"({ "name": "list",
        "components": [ { "type": "RectTransform" },
                        { "type": "LuaSimpleList", "fields": { "Count": 3, "Template": "Row" } } ],
        "children": [
          { "name": "Row", "active": false,
            "components": [ { "type": "RectTransform" },
                            { "type": "LuaInjector", "fields": { "injections": [
                                { "key": "handle", "path": "Handle", "component": "Image", "asComponent": true } ] } },
                            { "type": "LuaItem" },
                            { "type": "DragSupport", "fields": { "dragIgnore": "Handle" } } ],
            "children": [ { "name": "Handle", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] })");
    auto* list = root->GetComponent<LuaSimpleList>();
    GameObject* row = At(root, "Row");
    // The template's own link points to the template's handle. A clone that merely copied this
    // pointer would fail the same comparison in the loop below.
    EXPECT_EQ(row->GetComponent<DragSupport>()->dragIgnore.get(), At(row, "Handle"));
    list->Init();
    ASSERT_EQ(list->ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        LuaItem* item = list->GetItem(i);
        ASSERT_NE(item->gameObject(), row);
        EXPECT_TRUE(item->gameObject()->activeSelf());
        GameObject* handle = At(item->gameObject(), "Handle");
        EXPECT_EQ(item->GetComponent<DragSupport>()->dragIgnore.get(), handle);
        // The item takes the injector beside it as its data, and "asComponent" makes the key
        // answer with the Image rather than with the object that carries it.
        EXPECT_EQ(item->Data(), item->GetComponent<LuaInjector>());
        EXPECT_EQ(item->Data()->GetObject("handle"), handle->GetComponent<Image>());
    }
}

TEST_F(UiTemplatesTest, ACameraAdapterWidensItsCameraOnANarrowScreen) {
    // The aspect is 1.333, so the expected field of view is 40 × 1.777 / 1.333, about 53.3.
    Screen::SetResolution(1024, 768);
    const char* json = R"({ "name": "view3d", "active": false,
        "components": [ { "type": "RectTransform" },
                        { "type": "CameraAdapter", "fields": { "targetCamera": "Eye" } } ],
        "children": [ { "name": "Eye", "components": [ { "type": "Camera", "fields": { "fieldOfView": 40 } } ] } ] })";
    GameObject* tpl = Build(json);
    GameObject* copy = Instantiate(tpl, canvas->transform());
    // Switched on only once the copy is complete, so the adapter's first frame already works on
    // the copy's own camera. The template stays inactive and its camera keeps 40.
    copy->SetActive(true);
    Frame();
    EXPECT_NEAR(At(copy, "Eye")->GetComponent<Camera>()->fieldOfView, 53.3f, 0.05f);
    EXPECT_EQ(At(tpl, "Eye")->GetComponent<Camera>()->fieldOfView, 40);
}

TEST_F(UiTemplatesTest, ASpriteAnimationPlaysTheFramesItsTemplateNames) {
    ShareSprites(R"(["run1", "run2", "run3"])");
    GameObject* tpl = Build(R"({ "name": "runner", "active": false,
        "components": [ { "type": "RectTransform" }, { "type": "EzUIAtlasImage" },
                        { "type": "EzUISpriteAnimation", "fields": {
                            "SpriteFrames": ["run1", "run2", "run3"], "ControlType": 2, "FPS": 5,
                            "RandomStartFrame": false, "AutoPlay": true, "Loop": true } } ] })");
    GameObject* copy = Instantiate(tpl, canvas->transform());
    copy->SetActive(true);
    auto* image = copy->GetComponent<EzUIAtlasImage>();
    std::vector<std::string> shown;
    // At 5 frames a second a sprite lasts 0.2 s, and the gathered time starts again from zero
    // after a step instead of keeping the rest. So the steps fall in frames 3 and 6; with the
    // spare 0.1 s carried over, run3 would already come in frame 5.
    for (int i = 0; i < 8; ++i) {
        Frame(0.1);
        // The image has no sprite until the first step, which goes on to the second name; "-"
        // stands for that time, and run1 does not appear in these eight frames.
        shown.push_back(image->sprite() ? image->sprite()->name() : "-");
    }
    // A step in the first frame in which more than 0.2 s has gathered.
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "-", "run2", "run2", "run2", "run3", "run3", "run3"}));
}

TEST_F(UiTemplatesTest, ButtonLooksAndAHoleComeFromTheTemplate) {
    ShareSprites(R"(["up", "down", "off"])");
    // One button drives two targets: transtion 1 tints the graphic "Tint", transtion 2 swaps the
    // sprite of "Icon". Sprites are given by name and come from the shared atlas, so ShareSprites
    // has to supply them before the button needs one.
    GameObject* tpl = Build(R"({ "name": "panel", "active": false,
        "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400] } } ],
        "children": [
          { "name": "Btn", "components": [ { "type": "RectTransform" }, { "type": "Button" },
              { "type": "BtnExtend", "fields": { "_btnTargets": [
                  { "targetGraphic": "Tint", "transtion": 1, "initColor": [1, 1, 1], "pressColor": [0.5, 0.5, 0.5],
                    "disableColor": [0.25, 0.25, 0.25] },
                  { "transtion": 2, "normalSprite": "up", "pressSprite": "down", "disableSprite": "off",
                    "targetImage": "Icon", "setNativeSize": false } ] } } ],
            "children": [ { "name": "Tint", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                          { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
          { "name": "Mask", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400] } },
                                             { "type": "HoleMask", "fields": { "hole": "Hole" } } ],
            "children": [ { "name": "Hole", "components": [ { "type": "RectTransform" } ] } ] } ] })");
    GameObject* copy = Instantiate(tpl, canvas->transform());
    copy->SetActive(true);
    Frame();

    auto* ext = At(copy, "Btn")->GetComponent<BtnExtend>();
    Image* tint = At(copy, "Btn/Tint")->GetComponent<Image>();
    Image* icon = At(copy, "Btn/Icon")->GetComponent<Image>();
    PointerEventData data;
    // The handler is called directly, so the looks are checked without depending on where a
    // pointer would land.
    ext->OnPointerDown(data);
    // The template gives three components per colour; the alpha comes out as 1.
    EXPECT_EQ(tint->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(icon->sprite(), CommonResMgr::Instance()->GetSprite("down"));
    // The button is still pressed at this point, so this also shows that the disabled look
    // replaces the pressed one at once.
    ext->set_IsInteractable(false);
    EXPECT_EQ(tint->color(), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(icon->sprite(), CommonResMgr::Instance()->GetSprite("off"));
    // The looks were put on the copy's images only; the template's icon still has no sprite.
    EXPECT_EQ(At(tpl, "Btn/Icon")->GetComponent<Image>()->sprite(), nullptr);

    auto* mask = At(copy, "Mask")->GetComponent<HoleMask>();
    ASSERT_EQ(mask->hole.get(), At(copy, "Mask/Hole")->transform());
    Vector3 centre = mask->transform()->position();
    // The hole is given by its edges around the mask's centre, -50 to 50 on both axes. The centre
    // lies inside it and lets the ray through; a point 100 to the right is outside the hole but
    // still on the 400 wide mask, which catches it.
    mask->SetTarget(-50, -50, 50, 50);
    EXPECT_FALSE(mask->Raycast({centre.x, centre.y}, nullptr));
    EXPECT_TRUE(mask->Raycast({centre.x + 100, centre.y}, nullptr));
}

}  // namespace
