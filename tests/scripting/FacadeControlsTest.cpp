/*
 * Exercises the script functions for user interface controls: colours, buttons, toggles, sliders,
 * scroll views, lists, clones, particles and pointer clicks. A test builds real components in C++,
 * hands them to Lua as globals, calls LuaUtility and then checks the components or the values the
 * script recorded. Some functions accept any component of the object and look up the right one
 * there, others insist on the exact kind; both are tested, as are nil, destroyed and unsuitable
 * arguments. Layout and destruction take effect with a frame, so a Frame call often stands between
 * a step and its check.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "framework/CachedClone.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"

namespace {

using hosttest::FacadeTest;
using namespace platform;

struct FacadeControlsTest : FacadeTest {
    // A rectangle of the given size, centred at `at` in its parent.
    static GameObject* Rect(const std::string& name, Vector2 size, GameObject* parent = nullptr,
                            Vector2 at = {}) {
        // Created with a RectTransform in place of the plain Transform, which is what makes the
        // static casts here and in RectOf valid.
        auto* go = GameObject::CreateWith<RectTransform>(name, parent ? parent->transform() : nullptr);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(at);
        return go;
    }
    static RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    // A template row the script lists clone: an injector and a script item.
    static GameObject* Row(const std::string& name, GameObject* parent) {
        GameObject* go = Rect(name, {300, 100}, parent);
        go->AddComponent<LuaInjector>()->injections.push_back(Injection{"self", go, "", false});
        go->AddComponent<LuaItem>();
        return go;
    }

    // A 500 x 500 scroll view over a content of the given size, centred, with
    // an item 100 x 100 at `itemAt` in the content.
    ScrollRect* scroll = nullptr;
    // These three are null until ScrollView has run, so a test calls it before using them.
    RectTransform* content = nullptr;
    GameObject* item = nullptr;
    // Content larger than the viewport can be scrolled by the difference: a width of 1000 in a
    // view of 500 hides 500. A width of 300 hides nothing, and that axis has nowhere to go.
    void ScrollView(Vector2 contentSize, Vector2 itemAt) {
        GameObject* view = Rect("Scroll", {500, 500});
        GameObject* viewport = Rect("Viewport", {500, 500}, view);
        GameObject* c = Rect("Content", contentSize, viewport);
        item = Rect("Item", {100, 100}, c, itemAt);
        content = RectOf(c);
        scroll = view->AddComponent<ScrollRect>();
        scroll->set_viewport(RectOf(viewport));
        scroll->set_content(content);
        lua->SetGlobal("scroll", static_cast<Component*>(scroll));
        lua->SetGlobal("item", item->transform());
        // Lets the scroll view settle once, so that tests start from the centred position, 0.5 on
        // an axis that can scroll.
        Frame();
    }
};

TEST_F(FacadeControlsTest, ColoursAndCanvasGroupsAreSetOnTheComponentsOfTheObject) {
    GameObject* go = Rect("Pic", {10, 10});
    Image* image = go->AddComponent<Image>();
    lua->SetGlobal("pic", go->transform());
    struct Case {
        const char* code;
        Color want;
    };
    // The cases run in order on one image, and some depend on the colour left before them.
    // 0xFF000080 reads as red, green, blue, alpha, so its last byte 0x80 gives 128 / 255. The RGB
    // call keeps that alpha, the alpha call keeps the green, and turning gray on or off sets the
    // alpha to 1.
    const Case cases[] = {
        {"LuaUtility.ImageSetColor(pic, 0xFF000080)", {1, 0, 0, 128.0f / 255}},
        {"LuaUtility.GraphicSetRGBColor(pic, 0x00FF00)", {0, 1, 0, 128.0f / 255}},  // alpha kept
        {"LuaUtility.ImageSetAlpha(pic, 0.25)", {0, 1, 0, 0.25f}},
        {"LuaUtility.ImageColorGray(pic, true)", {0.5f, 0.5f, 0.5f, 1}},
        {"LuaUtility.ImageColorGray(pic, false)", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Run(c.code);
        Color got = image->color();
        EXPECT_NEAR(got.r, c.want.r, 1e-6) << c.code;
        EXPECT_NEAR(got.g, c.want.g, 1e-6) << c.code;
        EXPECT_NEAR(got.b, c.want.b, 1e-6) << c.code;
        EXPECT_NEAR(got.a, c.want.a, 1e-6) << c.code;
    }

    Run("LuaUtility.SetGraphicRaycast(pic, false)");
    EXPECT_FALSE(image->raycastTarget());
    // Passed as the base class Component, the image must still be recognised as an Image.
    lua->SetGlobal("img", static_cast<Component*>(image));
    Run("LuaUtility.ImgSetAmount(img, 0.4)");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    // The fill amount takes the image itself, not another component of its object.
    EXPECT_NE(ErrorIn("LuaUtility.ImgSetAmount(pic, 0.4)").find("cast error"), std::string::npos);

    // Canvas groups: nothing without one, then the group of the object.
    Run("LuaUtility.CanvasGroupSetAlpha(pic, 0.5) LuaUtility.CanvasGroupRaycast(pic, false)");
    // Added after the first round of calls, which had to get by without a group; the same calls
    // now have something to change.
    auto* group = go->AddComponent<CanvasGroup>();
    Run("LuaUtility.CanvasGroupSetAlpha(pic, 0.5) LuaUtility.CanvasGroupInteractable(pic, false) "
        "LuaUtility.CanvasGroupRaycast(pic, false)");
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());

    // An object without an image: logged, nothing changes.
    lua->SetGlobal("bare", Rect("Bare", {1, 1})->transform());
    Run("LuaUtility.ImageSetColor(bare, 0xFF0000FF)");
    // A missing component is only logged and the script goes on. A destroyed object raises an
    // error instead, as the last test shows.
    EXPECT_TRUE(log.Has("GetComponent error com Bare not have Image component"));
}

TEST_F(FacadeControlsTest, UnbindingAButtonDropsTheScriptListenersAndClicksOnceForTheEditors) {
    GameObject* go = Rect("Btn", {10, 10});
    Button* button = go->AddComponent<Button>();
    int editor = 0;
    // Stands for a listener set up in the editor. It is kept apart from those added at run time
    // and has to outlive every unbinding.
    button->onClick().AddPersistentListener([&] { ++editor; });
    lua->SetGlobal("btn", go->transform());
    Run("a, b = 0, 0 "
        "fa = function() a = a + 1 end "
        "LuaUtility.ButtonBindOnClick(btn, fa) "
        "LuaUtility.ButtonBindOnClick(btn, function() b = b + 1 end) "
        "LuaUtility.ButtonBindOnClick(btn, nil)");
    // Binding nil adds nothing, and the persistent listener is not part of this count.
    EXPECT_EQ(button->onClick().listenerCount(), 2);
    button->Click();
    // Each script listener ran once: 1 * 10 + 1.
    EXPECT_EQ(Value<int>("a * 10 + b"), 11);
    EXPECT_EQ(editor, 1);

    Run("LuaUtility.ButtonUnBindOnClick(btn, fa)");
    // Although fa alone is passed, the other function is removed with it.
    EXPECT_EQ(button->onClick().listenerCount(), 0);
    EXPECT_EQ(editor, 2);                     // raised once, for the editor's listener only
    EXPECT_EQ(Value<int>("a * 10 + b"), 11);  // the script's were already gone
    EXPECT_EQ(button->onClick().persistentListenerCount(), 1);

    // A failing listener is logged; the click goes on.
    Run("LuaUtility.ButtonBindOnClick(btn, function() error('click failed') end)");
    button->Click();
    EXPECT_TRUE(log.Has("click failed"));
    // The editor's listener was still reached although the script's failed: one real click, one
    // raised by the unbinding, and this one.
    EXPECT_EQ(editor, 3);
}

TEST_F(FacadeControlsTest, TogglesTellTheScriptAndUnbindingRaisesFalseEvenWhenOn) {
    GameObject* go = Rect("Tgl", {10, 10});
    Toggle* toggle = go->AddComponent<Toggle>();
    std::vector<bool> editor;
    // Hears every change, including the one that unbinding raises, so it can be compared with what
    // the script saw.
    toggle->onValueChanged().AddPersistentListener([&](bool on) { editor.push_back(on); });
    lua->SetGlobal("tgl", static_cast<Component*>(toggle));
    lua->SetGlobal("tglTran", go->transform());
    // Binding needs the toggle itself: through the transform nothing is bound, so no third entry
    // appears in seen. Setting the value works through either of them.
    Run("seen = {} "
        "LuaUtility.ToggleBindEvent(tgl, function(on) seen[#seen + 1] = on end) "
        "LuaUtility.ToggleBindEvent(tglTran, function(on) seen[#seen + 1] = 'not a toggle' end) "
        "LuaUtility.SetToggleValue(tglTran, false)");
    EXPECT_FALSE(toggle->isOn());
    Run("LuaUtility.SetToggleValue(tgl, true)");
    EXPECT_EQ(
        Value<std::string>("table.concat({tostring(seen[1]), tostring(seen[2]), tostring(seen[3])}, ',')"),
        "false,true,nil");

    Run("LuaUtility.ToggleUnBindEvent(tgl)");
    // Unbinding tells the listeners false but leaves the toggle on.
    EXPECT_TRUE(toggle->isOn());
    // The last false comes from unbinding. The script's list stays at two entries because its
    // listener was removed before that event was raised.
    EXPECT_EQ(editor, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Value<int>("#seen"), 2);
    EXPECT_EQ(toggle->onValueChanged().listenerCount(), 0);
}

TEST_F(FacadeControlsTest, SlidersTakeTheirValueAndRefuseAnotherKind) {
    GameObject* go = Rect("Sld", {100, 10});
    Slider* slider = go->AddComponent<Slider>();
    float heard = -1;
    slider->onValueChanged().AddListener([&](float v) { heard = v; });
    lua->SetGlobal("sld", static_cast<Component*>(slider));
    lua->SetGlobal("sldTran", go->transform());
    Run("LuaUtility.SliderSetValue(sld, 3)");
    // 3 is cut to the top of the slider's range, and the listener hears the value after the cut.
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(heard, 1);
    // The transform belongs to the same object, but this function does not search for the slider
    // there.
    EXPECT_NE(ErrorIn("LuaUtility.SliderSetValue(sldTran, 0.5)").find("cast error"), std::string::npos);
    EXPECT_NE(ErrorIn("LuaUtility.AnimSliderSetValue(sld, 0.5, true)").find("is not a EzUIAnimSlider"),
              std::string::npos);
}

TEST_F(FacadeControlsTest, NormalizedPositionsAreClampedAndListenersComeAndGo) {
    ScrollView({1000, 1000}, {});
    struct Case {
        const char* code;
        Vector2 want;
    };
    // The cases build on each other: 1.5 is cut to 1 and -2 to 0, and the axis not named keeps its
    // value, so the last case still expects the 0.25 set before it.
    const Case cases[] = {
        {"LuaUtility.ScrollRectSetNormalizedPositionX(scroll, 1.5)", {1, 0.5f}},
        {"LuaUtility.ScrollRectSetNormalizedPositionX(scroll, 0.25)", {0.25f, 0.5f}},
        {"LuaUtility.ScrollRectSetNormalizedPositionY(scroll, -2)", {0.25f, 0}},
    };
    for (const Case& c : cases) {
        Run(c.code);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.want.x, 1e-5) << c.code;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.want.y, 1e-5) << c.code;
    }

    Run("LuaUtility.ScrollRectMovementType(scroll, 2, false)");
    // 2 is the highest movement type accepted; the next number, 3, raises an error.
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->inertia());
    EXPECT_NE(ErrorIn("LuaUtility.ScrollRectMovementType(scroll, 3, true)").find("movement type 3"),
              std::string::npos);

    Run("moves = 0 f = function(p) moves = moves + 1 last = p end "
        "LuaUtility.ScrollRectBindOnValueChange(scroll, f)");
    // Raised by hand, so the values that reach the script are known exactly.
    scroll->onValueChanged().Invoke({0.5f, 0.75f});
    EXPECT_EQ(Value<int>("moves"), 1);
    EXPECT_FLOAT_EQ(Value<float>("last.y"), 0.75f);
    // Takes the same function value that was bound. The count staying at 1 after the next event
    // proves the removal.
    Run("LuaUtility.ScrollRectUnBindOnValueChange(scroll, f)");
    scroll->onValueChanged().Invoke({0, 0});
    EXPECT_EQ(Value<int>("moves"), 1);
}

TEST_F(FacadeControlsTest, CenteringOnAnItemMovesOnlyTheAxisThatDoesNotFit) {
    // The content overhangs the viewport by 500 across and fits in height.
    ScrollView({1000, 300}, {-100, 80});
    // The distances worked out below start from the middle, so that is made certain first.
    ASSERT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5);
    Run("LuaUtility.ScrollRectMovementType(scroll, 2, false)");
    // The content's centre lies 100 right of the item's, over a hidden 500:
    // 0.5 - 100 / 500.
    Run("LuaUtility.CenterOnItem(item, scroll, false)");
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-5);
    // Going from 0.5 to 0.3 of a hidden 500 moves the content 100 to the right, which brings the
    // item at -100 to the middle of the view.
    EXPECT_NEAR(content->anchoredPosition().x, 100, 1e-3);
    // The item also sits 80 above the centre, but a height of 300 fits into 500, so this axis does
    // not follow it.
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(FacadeControlsTest, CenteringOnAnItemBelowTheMiddleScrollsDown) {
    // The content overhangs the viewport by 500 in height and fits across.
    ScrollView({300, 1000}, {80, -100});
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    Run("LuaUtility.ScrollRectMovementType(scroll, 2, false)");
    // The content's centre lies 100 above the item's, over a hidden 500: 0.5 - 100 / 500.
    Run("LuaUtility.CenterOnItem(item, scroll, false)");
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.3f, 1e-5);
    // The content moves up by 100, so an item that was 100 below the middle now lies in it.
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
}

TEST_F(FacadeControlsTest, CenteringOnContentThatFitsLeavesItWhereItIs) {
    ScrollView({400, 300}, {120, 80});
    Run("LuaUtility.CenterOnItem(item, scroll, true)");
    // Two frames of 0.6 seconds last longer than the slide of one second, so a movement that
    // started late or ran slowly would have shown by now.
    Frame(0.6);
    Frame(0.6);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(FacadeControlsTest, CenteringWithSlideGetsThereOverOneSecond) {
    ScrollView({1000, 300}, {-100, 80});
    Run("LuaUtility.ScrollRectMovementType(scroll, 2, false)");
    Run("LuaUtility.CenterOnItem(item, scroll, true)");
    // The call only starts the slide; nothing has moved before the first frame.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5);
    for (int i = 0; i < 5; ++i) Frame(0.1);
    float half = scroll->horizontalNormalizedPosition();
    // After half a second the position must lie clearly between start and goal. The test asks for
    // no exact value, so the shape of the movement is left open.
    EXPECT_LT(half, 0.5f - 1e-3);
    EXPECT_GT(half, 0.3f + 1e-3);
    // With the five before, this makes 1.1 seconds, a little past the end so that rounding in the
    // frame times does not matter.
    for (int i = 0; i < 6; ++i) Frame(0.1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-4);
}

TEST_F(FacadeControlsTest, ScriptsDriveALoopListFromInitToRelease) {
    GameObject* listGo = Rect("Loop", {300, 350});
    // The list is inactive while its parts are fitted, so it wakes with its template and content
    // in place.
    listGo->SetActive(false);
    auto* scrollRect = listGo->AddComponent<ScrollRect>();
    scrollRect->set_horizontal(false);
    GameObject* c = Rect("Content", {300, 2000}, listGo);
    scrollRect->set_content(RectOf(c));
    c->AddComponent<VerticalLayoutGroup>();
    GameObject* tpl = Row("Tpl", c);
    // Rows 100 high in a view 350 high mean that three and a half are visible, and five row
    // objects are enough to serve the 20 entries.
    tpl->AddComponent<LayoutElement>()->set_preferredHeight(100);
    tpl->SetActive(false);
    auto* list = listGo->AddComponent<LuaLoopList>();
    list->itemTemplate = tpl->GetComponent<LuaItem>();
    listGo->SetActive(true);
    Frame();
    lua->SetGlobal("loop", static_cast<Component*>(list));
    lua->SetGlobal("notLoop", static_cast<Component*>(scrollRect));

    // The first InitLoop gets a component that is no loop list. It is ignored without an error, so
    // 'wrong' must not turn up in inits.
    Run("inits, sets = {}, {} "
        "LuaUtility.InitLoop(notLoop, 3, function() inits[#inits + 1] = 'wrong' end, nil) "
        "LuaUtility.InitLoop(loop, 20, "
        "  function(i, row) inits[#inits + 1] = i .. ':' .. row.Index end, "
        "  function(a, b) sets[#sets + 1] = a .. '>' .. b end)");
    EXPECT_EQ(list->items.size(), 5u);
    // The index counts from zero, unlike a Lua table, and the row already carries it when the
    // callback runs.
    EXPECT_EQ(Value<std::string>("table.concat(inits, ' ')"), "0:0 1:1 2:2 3:3 4:4");
    // On the first filling both numbers handed to the second callback are the same for each row.
    EXPECT_EQ(Value<std::string>("table.concat(sets, ' ')"), "0>0 1>1 2>2 3>3 4>4");

    Run("LuaUtility.ReleaseLoop(loop) LuaUtility.ReleaseLoop(notLoop)");
    // Releasing drops the rows and the entry count together.
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->dataCount, 0);
}

TEST_F(FacadeControlsTest, ScriptsAddAndRemoveTheRowsOfASimpleList) {
    GameObject* listGo = Rect("Simple", {300, 300});
    GameObject* tpl = Row("Tpl", listGo);
    tpl->SetActive(false);
    auto* list = listGo->AddComponent<LuaSimpleList>();
    list->Template = tpl->GetComponent<LuaItem>();
    Frame();
    // The list is handed over once as itself and once as the transform of its object, since the
    // functions called below accept one or the other.
    lua->SetGlobal("list", list);
    lua->SetGlobal("listTran", listGo->transform());

    // The handlers are bound before the list is filled, so they also hear the first rows. Two rows
    // come from the initial count and a third from DynamicAddItem; then the first one is removed.
    Run("rows, added, removed = {}, {}, {} "
        "LuaUtility.BindOnItemAdd(list, function(row) rows[#rows + 1] = row added[#added + 1] = row.Index "
        "end) "
        "LuaUtility.BindOnItemRemove(list, function(row) removed[#removed + 1] = row.Index end) "
        "LuaUtility.SetLuaSimpleListCount(listTran, 2) "
        "LuaUtility.LuaSimpleListInit(listTran) "
        "LuaUtility.DynamicAddItem(list) "
        "LuaUtility.DynamicRemoveItem(list, rows[1])");
    EXPECT_EQ(Value<std::string>("table.concat(added, ' ')"), "0 1 2");
    // The row's Index is already -1 when the remove handler runs, so a handler cannot learn from
    // it where the row was.
    EXPECT_EQ(Value<std::string>("table.concat(removed, ' ')"), "-1");
    // The remaining rows close up: indices 1 and 2 become 0 and 1.
    EXPECT_EQ(Value<std::string>("rows[2].Index .. ' ' .. rows[3].Index"), "0 1");
    EXPECT_EQ(list->ItemCount(), 2);
    EXPECT_EQ(list->Count, 2);

    // The remove handler goes although a different function is passed, so that argument does not
    // select which one is removed. Adding a row and releasing the list afterwards is no longer
    // reported.
    Run("LuaUtility.UnBindOnItemAdd(list) LuaUtility.UnBindOnItemRemove(list, function() end) "
        "LuaUtility.DynamicAddItem(list) "
        "LuaUtility.ReleaseLuaSimpleList(list)");
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(list->Count, 0);
    // Three rows added and one removed were recorded before the unbinding: 3 * 10 + 1.
    EXPECT_EQ(Value<int>("#added * 10 + #removed"), 31);
}

TEST_F(FacadeControlsTest, TableLayersComeNewestFirstAndPrecedeTheTablesChildren) {
    GameObject* table = Rect("Table", {800, 600});
    Rect("Cards", {10, 10}, table);
    lua->SetGlobal("tbl", table->transform());
    Run("layers = LuaUtility.CreateTableLayers(tbl, 3) none = LuaUtility.CreateTableLayers(tbl, 0)");
    // The returned table starts with the layer made last, while the children of the table object
    // run the other way.
    EXPECT_EQ(Value<std::string>("layers[1].name .. ',' .. layers[2].name .. ',' .. layers[3].name"),
              "Layer 3,Layer 2,Layer 1");
    // A count of zero gives an empty table, not nil.
    EXPECT_EQ(Value<int>("#none"), 0);
    Transform* t = table->transform();
    ASSERT_EQ(t->childCount(), 4);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) order.push_back(t->GetChild(i)->name());
    // The layers go in front of the existing child, so Cards comes last among the siblings and is
    // drawn over them.
    EXPECT_EQ(order, (std::vector<std::string>{"Layer 1", "Layer 2", "Layer 3", "Cards"}));
    auto* layer = static_cast<RectTransform*>(t->GetChild(0));
    EXPECT_EQ(layer->rect().size(), (Vector2{0, 0}));

    // A count no table has is refused before anything is made.
    EXPECT_NE(ErrorIn("LuaUtility.CreateTableLayers(tbl, 2147483647)").find("at most 1000"), std::string::npos);
    // Still the three layers and Cards: the refused call left nothing behind.
    EXPECT_EQ(t->childCount(), 4);
}

TEST_F(FacadeControlsTest, ClonesAreHandedOutReturnedAndDestroyed) {
    GameObject* parent = Rect("Parent", {300, 300});
    GameObject* tpl = Row("Tpl", parent);
    Frame();
    lua->SetGlobal("tpl", tpl->GetComponent<LuaItem>());
    // Returning a without deleting it makes it a spare, and the next clone of the same template is
    // that very object, so again equals a. It is then returned once more, b stays in use, and t is
    // deleted. The calls with nil do nothing.
    Run("a = LuaUtility.CloneLuaItem(tpl) "
        "b = LuaUtility.CloneLuaItemFromObj(tpl.gameObject) "
        "t = LuaUtility.CloneTransform(tpl) "
        "LuaUtility.RemoveLuaItem(a, false) "
        "again = LuaUtility.CloneLuaItem(tpl) "
        "LuaUtility.RemoveLuaItem(again, false) "
        "LuaUtility.RemoveCloneTransform(nil, true) "
        "LuaUtility.RemoveCloneTransform(t, true) "
        "LuaUtility.DestroyAllCloneObj(nil)");
    EXPECT_TRUE(Value<bool>("a ~= tpl and b ~= tpl and a ~= b and again == a"));
    EXPECT_FALSE(Value<bool>("a.gameObject.activeSelf"));  // a spare again
    EXPECT_TRUE(Value<bool>("b.gameObject.activeSelf"));
    // The pool is a component on the template itself, so every way of cloning tpl finds the same
    // one.
    auto* pool = tpl->GetComponent<CachedClone>();
    ASSERT_NE(pool, nullptr);
    // The spare is a; b is still handed out and t was destroyed.
    EXPECT_EQ(pool->SpareCount(), 1u);

    Run("LuaUtility.DestroyAllCloneObj(tpl.gameObject)");
    // Destruction completes with the frame; until then the script's references could still look
    // alive.
    Frame();
    // Only the returned clones are cleared away. One still handed out belongs to its user, which
    // the check on b confirms.
    EXPECT_EQ(pool->SpareCount(), 0u);
    EXPECT_TRUE(Value<bool>("a == nil or tostring(a) == 'null'"));
    EXPECT_TRUE(Value<bool>("tostring(t) == 'null'"));
    EXPECT_TRUE(Value<bool>("b.gameObject.activeSelf"));  // in use: kept

    // Deleting destroys the clone even though the pool keeps spares, and the
    // next clone is a new copy.
    Run("c = LuaUtility.CloneLuaItem(tpl) LuaUtility.RemoveLuaItem(c, true)");
    Frame();
    EXPECT_EQ(pool->SpareCount(), 0u);
    EXPECT_TRUE(Value<bool>("tostring(c) == 'null'"));
    Run("d = LuaUtility.CloneLuaItem(tpl)");
    EXPECT_TRUE(Value<bool>("d ~= c and d.gameObject.activeSelf"));
}

TEST_F(FacadeControlsTest, ParticleSystemsOnTheObjectAndBelowPlayAndStop) {
    GameObject* go = GameObject::Create("Fx");
    auto* top = go->AddComponent<ParticleSystem>();
    // Sits on a child object, so playing and stopping have to reach down the hierarchy.
    auto* below = GameObject::Create("Sparks", go->transform())->AddComponent<ParticleSystem>();
    lua->SetGlobal("fx", go->transform());
    lua->SetGlobal("plain", GameObject::Create("Plain")->transform());
    // Neither nil nor an object without any particle system is an error.
    Run("LuaUtility.PlayParticleSystem(fx) LuaUtility.PlayParticleSystem(nil) "
        "LuaUtility.PlayParticleSystem(plain)");
    EXPECT_TRUE(top->isPlaying());
    EXPECT_TRUE(below->isPlaying());
    lua->SetGlobal("ps", top);
    EXPECT_TRUE(Value<bool>("ps.isPlaying"));
    Run("LuaUtility.StopParticleSystem(fx) LuaUtility.StopParticleSystem(nil)");
    EXPECT_FALSE(top->isPlaying());
    EXPECT_FALSE(below->isPlaying());
    // There is no result to check: the test is that both calls go through.
    Run("LuaUtility.RefreshLevelItemAnimCtrl(plain) LuaUtility.RefreshLevelItemAnimCtrl(nil)");
}

TEST_F(FacadeControlsTest, PointerClicksFindAndReachTheButton) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = Rect("Canvas", {1000, 1000});
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    Frame();
    // Read after a frame, once the canvas has been placed.
    Vector3 origin = canvas->transform()->position();
    // The anchored position counts from the canvas, the pointer from the screen. Taking the canvas
    // origin off puts the button's centre at (200, 200) on the screen.
    GameObject* go = Rect("Btn", {100, 100}, canvas, Vector2{200, 200} - Vector2{origin.x, origin.y});
    // The image gives the raycaster something to hit on the button.
    go->AddComponent<Image>();
    Button* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Frame();
    auto on = std::make_shared<PointerEventData>();
    // The button is 100 wide and high, so it covers 150 to 250 on both axes: 200 lies inside and
    // 600 far outside.
    on->position = {200, 200};
    auto off = std::make_shared<PointerEventData>();
    off->position = {600, 600};
    lua->SetGlobal("on", on);
    lua->SetGlobal("off", off);
    lua->SetGlobal("btn", static_cast<Component*>(button));
    EXPECT_TRUE(Value<bool>("LuaUtility.PointerClickBtn(on, btn)"));
    EXPECT_FALSE(Value<bool>("LuaUtility.PointerClickBtn(off, btn)"));
    Run("LuaUtility.ClickBtn(off, btn)");  // the click goes to the button wherever the pointer is
    // PointerClickBtn answers whether the pointer is on the button and does not click it, so the
    // single click comes from ClickBtn.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FacadeControlsTest, ADestroyedComponentIsAScriptErrorNotACrash) {
    ScrollView({1000, 300}, {});
    GameObject* listGo = Rect("Simple", {300, 300});
    lua->SetGlobal("list", listGo->AddComponent<LuaSimpleList>());
    GameObject* go = Rect("Gone", {10, 10});
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    // Lua keeps these references past the destruction below, and they must then behave like nil.
    lua->SetGlobal("gone", go->transform());
    lua->SetGlobal("goneImage", static_cast<Component*>(go->GetComponent<Image>()));
    Destroy(go);
    Destroy(listGo);
    // The objects are gone after this frame; the cases need that state, not one waiting for
    // destruction.
    Frame();
    struct Case {
        const char* code;
        const char* error;
    };
    // Expected texts are parts of the full message. The two CenterOnItem cases swap the arguments
    // to show that the message names the right one, and ImgSetAmount reports a failed cast because
    // it takes the component itself.
    const Case cases[] = {
        {"LuaUtility.ImageSetColor(gone, 0xFF0000FF)", "GetComponent error com is null: the first argument is nil"},
        {"LuaUtility.ButtonBindOnClick(gone, function() end)", "GetComponent error com is null"},
        {"LuaUtility.CanvasGroupSetAlpha(gone, 1)", "GetComponent error com is null: the first argument is nil"},
        {"LuaUtility.CenterOnItem(gone, scroll, false)", "GetComponent error com is null: the first argument is nil"},
        {"LuaUtility.CenterOnItem(scroll, gone, false)", "GetComponent error com is null: the second argument is nil"},
        {"LuaUtility.ImgSetAmount(goneImage, 1)", "cast error: the first argument is nil, not a Image"},
        {"LuaUtility.CreateTableLayers(gone, 2)", "GetComponent error com is null: the first argument is nil"},
        {"LuaUtility.DynamicAddItem(list)", "the first argument is nil, not a list"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorIn(c.code).find(c.error), std::string::npos) << c.code;
    // Members that take nil quietly do so for a destroyed component too.
    Run("LuaUtility.PlayParticleSystem(gone) LuaUtility.RemoveCloneTransform(gone, true)");
}

}  // namespace
