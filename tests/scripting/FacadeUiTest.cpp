/*
 * Checks the members of LuaUtility that act on UI components: drag and click binding, animations,
 * rectangles, layout, textures, texts and input fields. A test puts components into Lua globals,
 * runs a script against them, then reads the result from the C++ objects, from Lua or from the
 * captured log. Three kinds of bad input are told apart throughout: a wrong kind of component can
 * raise a cast error, a nil or destroyed one can raise a null error, and an object lacking the
 * needed component is logged or passed over. Texture tests load from small content packed in SetUp
 * and need frames to pass before the image changes.
 */
#include <cmath>
#include <string>
#include <vector>

#include "FacadeTest.h"
#include "assets/TextureAsset.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scripting/lua/Bindings.h"
#include "ui/EventHandler.h"
#include "ui/EzUIAtlasImage.h"
#include "ui/EzUIBetterOutline.h"
#include "ui/EzUISpriteAnimation.h"
#include "ui/SimpleAnim.h"

namespace {

using hosttest::FacadeTest;
using hosttest::Zip;
using platform::Component;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// The bytes of a PNG file as far as its header: enough for its pixel size.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The explicit length of 4 is needed because the text starts with zero bytes, which would
    // otherwise end it at once. The value 13 is the length of the header's data.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    // Five more bytes complete the 13: four for the width, four for the height and these for the
    // remaining header fields.
    return b + std::string(5, '\0');
}

struct FacadeUiTest : FacadeTest {
    void SetUp() override {
        FacadeTest::SetUp();
        // The two textures differ in both dimensions, 64 by 32 and 16 by 48, so a size check also
        // tells which of them was applied.
        Content(Zip({{"x.lua", ""}}), {},
                {{R"({ "key": "tex/wide", "type": "Texture2D", "bundle": "b", "path": "wide.png" })",
                  "wide.png", PngHeader(64, 32)},
                 {R"({ "key": "tex/tall", "type": "Texture2D", "bundle": "b", "path": "tall.png" })",
                  "tall.png", PngHeader(16, 48)}});
    }
    // A UI object (with a rectangle) carrying T, known to the scripts as `name`.
    template <class T>
    T* Ui(const std::string& name, platform::Transform* parent = nullptr) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        T* c = go->AddComponent<T>();
        Put(name, c);
        return c;
    }
    void Put(const std::string& name, Component* c) { lua->SetGlobal(name, c); }
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    static platform::PointerEventData At(float x, float y) {
        platform::PointerEventData e;
        e.position = {x, y};
        e.delta = {1, 1};
        return e;
    }
};

// A layout controller that records its passes.
struct PassRecorder : platform::Behaviour, platform::ILayoutController {
    std::string passes;
    void SetLayoutHorizontal() override { passes += "h"; }
    void SetLayoutVertical() override { passes += "v"; }
};

TEST_F(FacadeUiTest, DragActionsGetScreenPositionsAndTheScrollViewOnlyWhenGiven) {
    auto* handler = Ui<EventHandler>("handler");
    auto* scroll = Ui<platform::ScrollRect>("scroll");
    Put("scrollObjRect", scroll->transform());  // another component of the scroll view's object
    // The Lua global log is a table of the script's own, apart from the fixture's log that is read
    // from C++ further down.
    Run("log = {} "
        "local function rec(tag) return function(x, y) log[#log + 1] = tag .. x .. ',' .. y end end "
        "LuaUtility.BindDragEvent(handler, rec('b'), rec('d'), rec('e'), scrollObjRect)");
    // The script passed the rectangle, so the binding has to find the ScrollRect on the same
    // object.
    EXPECT_EQ(handler->mScrollRect.get(), scroll);

    auto begin = At(10, 20), drag = At(30, 40), end = At(50, 60);
    handler->OnBeginDrag(begin);
    handler->OnDrag(drag);
    handler->OnEndDrag(end);
    // The coordinates reach Lua as floats, which is why they print as 10.0 and not 10.
    EXPECT_EQ(Value<std::string>("table.concat(log, ' ')"), "b10.0,20.0 d30.0,40.0 e50.0,60.0");

    // Without a scroll view the one set stays; nil callbacks clear the actions.
    Run("LuaUtility.BindDragEvent(handler, nil, nil, nil, nil)");
    EXPECT_EQ(handler->mScrollRect.get(), scroll);
    EXPECT_FALSE(handler->OnBeginDragAction || handler->OnDragAction || handler->OnEndDragAction);

    // A failing script callback is logged and goes no further.
    Run("LuaUtility.BindDragEvent(handler, function() error('drag broke') end, nil, nil, nil)");
    // The handler is called from C++ here, so a script error that got out would surface as an
    // exception at this line.
    EXPECT_NO_THROW(handler->OnBeginDrag(begin));
    EXPECT_TRUE(log.Has("drag broke"));
}

TEST_F(FacadeUiTest, ClicksBindOnObjectsWithAHandlerAndReleasingClearsEveryCallback) {
    auto* handler = Ui<EventHandler>("handler");
    auto* scroll = Ui<platform::ScrollRect>("scroll");
    handler->mScrollRect = scroll;
    GameObject* bare = GameObject::Create("Bare");
    lua->SetGlobal("go", handler->gameObject());
    lua->SetGlobal("bare", bare);
    // The object without a handler and the nil are passed over without an error. The 100 would
    // show in the total if the bare object's callback ever ran.
    Run("clicks = 0 "
        "LuaUtility.BindPointEvent(go, function() clicks = clicks + 1 end) "
        "LuaUtility.BindPointEvent(bare, function() clicks = clicks + 100 end) "
        "LuaUtility.BindPointEvent(nil, function() end) "
        "LuaUtility.BindDragEvent(handler, function() end, function() end, function() end, nil)");
    auto click = At(0, 0);
    handler->OnPointerClick(click);
    EXPECT_EQ(Value<int>("clicks"), 1);

    // A drag measured before the release does not begin after it.
    int begun = 0;
    // Counts the starts of a drag. It is set again after the release, because the release clears
    // it and an empty callback could not show that a drag had begun.
    handler->onBeginDrag = [&] { ++begun; };
    auto begin = At(0, 0), far = At(100, 0);
    handler->OnBeginDrag(begin);
    // Despite its name this member releases: it clears the click and drag callbacks but leaves the
    // scroll view in place.
    Run("LuaUtility.OnBindDragEvent(handler)");
    EXPECT_FALSE(handler->onClick || handler->onBeginDrag || handler->OnBeginDragAction ||
                 handler->OnDragAction || handler->OnEndDragAction);
    EXPECT_EQ(handler->mScrollRect.get(), scroll);
    handler->onBeginDrag = [&] { ++begun; };
    // The pointer is now 100 away from where the drag was first measured. The count stays 0
    // because the release also dropped that measurement.
    handler->OnDrag(far);
    EXPECT_EQ(begun, 0);
}

TEST_F(FacadeUiTest, MembersThatRequireAKindRaiseACastErrorOnAnother) {
    Ui<platform::Text>("label");
    // These members cast their first argument directly and do not search its object for the right
    // component, so a Text is refused. The check comes first: the other arguments, many of them
    // nil, cause no other error.
    const char* calls[] = {
        "LuaUtility.BindDragEvent(label, nil, nil, nil, nil)",
        "LuaUtility.OnBindDragEvent(label)",
        "LuaUtility.UISpriteAnimRewind(label)",
        "LuaUtility.RawImgLoadTexture(label, nil, 'tex/wide', nil, false)",
        "LuaUtility.RawImgSetTexture(label, nil, false)",
        "LuaUtility.RawImgSetTexture2D(label, nil, false)",
        "LuaUtility.RawImgSetAlpha(label, 0.5)",
        "LuaUtility.InputFieldGetText(label)",
        "LuaUtility.InputFieldSetText(label, 'x')",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_NE(ErrorIn(call).find("cast error: the component of label is not a "), std::string::npos);
        // Turns the same call into its nil variant by replacing the first "label", which is the
        // first argument.
        std::string nil = std::string(call).replace(std::string(call).find("label"), 5, "nil");
        EXPECT_NE(ErrorIn(nil).find("cast error: the first argument is nil, not a "), std::string::npos);
    }
}

TEST_F(FacadeUiTest, NilOrDestroyedComponentsRaiseAndMissingKindsAreLogged) {
    auto* label = Ui<platform::Text>("label");
    Ui<platform::Text>("gone");
    // Keeps a second reference in Lua, so the script still holds a value after the component
    // behind it is destroyed.
    Run("keep = gone");
    platform::Destroy(lua->Global<Component*>("keep"));
    // The percent sign marks where the component goes; the loop fills in nil and then the
    // destroyed one.
    const char* calls[] = {
        "LuaUtility.TextSetTxt(%, 'x')",  "LuaUtility.GetRectAnchorPos(%)",
        "LuaUtility.SetAnchorPosX(%, 1)", "LuaUtility.SetAnchorWidthHigh(%, 1, 1)",
        "LuaUtility.SetRotateZ(%, 1)",    "LuaUtility.GetAnimLength(%, 'a')",
        "LuaUtility.SetBtnText(%, 'x')",  "LuaUtility.InputFieldFocus(%)",
    };
    for (const char* call : calls) {
        for (const char* com : {"nil", "keep"}) {
            std::string code = call;
            code.replace(code.find('%'), 1, com);
            SCOPED_TRACE(code);
            // A destroyed component has to give the very same text as nil, so scripts see no
            // difference between the two.
            EXPECT_NE(ErrorIn(code).find("GetComponent error com is null: the first argument is nil"),
                      std::string::npos);
        }
    }
    EXPECT_TRUE(Value<bool>("LuaUtility.IsObjectNull(keep) and LuaUtility.IsObjectNull(nil)"));
    EXPECT_FALSE(Value<bool>("LuaUtility.IsObjectNull(label)"));

    // A missing kind is logged and answers the zero value.
    struct Case {
        const char* call;
        const char* logged;
    };
    // The answers are compared inside Lua. Indexing .x and .y also proves that a vector comes back
    // and not nil, so a script can go on using it.
    const Case cases[] = {
        {"LuaUtility.GetAnimLength(label, 'a') == 0",
         "GetComponent error com label not have SimpleAnim component"},
        {"LuaUtility.GetRectAnchorPos(plain).x == 0",
         "GetComponent error com plain not have RectTransform component"},
        {"LuaUtility.TextSetTxtReturnWidthHigh(plain, 'x').y == 0",
         "GetComponent error com plain not have Text component"},
    };
    // Set before the loop runs the calls above; the object has the same name because the log texts
    // quote it.
    lua->SetGlobal("plain", GameObject::Create("plain")->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log.Clear();
        EXPECT_TRUE(Value<bool>(c.call));
        // Exactly one entry: a lookup that failed twice within a member would show here.
        EXPECT_EQ(log.Count(c.logged), 1);
    }
    // The rectangle setters that take the object's own rectangle say nothing without one.
    log.Clear();
    Run("LuaUtility.SetAnchorPosX(plain, 1) LuaUtility.SetAnchorPosY(plain, 1) "
        "LuaUtility.SetAnchorWidthHigh(plain, 1, 1)");
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(label->text(), "");
}

TEST_F(FacadeUiTest, ComponentsSwitchOnAndOffWithTheirOwnErrorTexts) {
    auto* label = Ui<platform::Text>("label");
    Run("LuaUtility.SetComponentEnabled(label, false)");
    EXPECT_FALSE(label->enabled());
    Run("LuaUtility.SetComponentEnabled(label, true)");
    EXPECT_TRUE(label->enabled());
    // This switches the whole object off, not only the component, so activeSelf is checked and not
    // enabled.
    Run("LuaUtility.ComponentGameObjVisible(label, false)");
    EXPECT_FALSE(label->gameObject()->activeSelf());

    struct Case {
        const char* call;
        const char* logged;
    };
    const Case cases[] = {
        {"LuaUtility.SetComponentEnabled(nil, true)",
         "SetComponentEnabled error com is null or not behaviour"},
        {"LuaUtility.SetComponentEnabled(label.transform, true)",
         "SetComponentEnabled error com is null or not behaviour"},
        {"LuaUtility.ComponentGameObjVisible(nil, true)", "ComponentGameObjVisible error com is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log.Clear();
        Run(c.call);
        EXPECT_EQ(log.Count(c.logged), 1);
    }
}

// Adds an object with two clips, open of 2 seconds and shut of 0.5, whose different lengths show
// which clip an answer belongs to.
struct FacadeAnimTest : FacadeUiTest {
    SimpleAnim* anim = nullptr;
    platform::Animation* clips = nullptr;

    void SetUp() override {
        FacadeUiTest::SetUp();
        GameObject* go = GameObject::CreateWith<RectTransform>("Door");
        clips = go->AddComponent<platform::Animation>();
        clips->AddClip("open", 2);
        clips->AddClip("shut", 0.5f);
        anim = go->AddComponent<SimpleAnim>();
        // The scripts get the transform and never the SimpleAnim itself, so the tests also cover
        // the lookup on the object.
        Put("door", go->transform());  // any component of the object will do
        // An object without a SimpleAnim, for the error cases.
        Put("label", Ui<platform::Text>("Label"));
    }
};

TEST_F(FacadeAnimTest, PlayingByNameAnswersThePlayTimeAndCallsBackOnceNothingPlays) {
    // At speed -2 the 2 second clip takes 1 second, so t is 1, and playing backwards it starts at
    // time 2.
    Run("done = 0 t = LuaUtility.PlayAnimationByName(door, 'open', false, function() done = done + 1 end, "
        "-2)");
    EXPECT_FLOAT_EQ(Value<float>("t"), 1);
    EXPECT_FLOAT_EQ(clips->GetState("open")->time(), 2);  // backwards from the end
    // 0.5 seconds in, the clip is still playing; the 8 frames after it bring the total to 1.3,
    // past the end.
    Frames(5, 0.1);
    EXPECT_EQ(Value<int>("done"), 0);
    Frames(8, 0.1);
    EXPECT_EQ(Value<int>("done"), 1);

    // Stopping everything drops the pending callback.
    Run("LuaUtility.PlayAnimationByName(door, 'open', false, function() done = done + 10 end, 1) "
        "LuaUtility.StopAllAnim(door)");
    // 3 seconds are more than the whole clip at speed 1, so a callback still pending would have
    // run by now and made the total 11.
    Frames(30, 0.1);
    EXPECT_EQ(Value<int>("done"), 1);
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(FacadeAnimTest, PlayingByNameWithoutANameOrAnimLogsAndAnswersZero) {
    struct Case {
        const char* call;
        const char* logged;
    };
    // The empty name is tested before the animation: nil with an empty name reports the name, and
    // only nil with a real name reports the missing SimpleAnim.
    const Case cases[] = {
        {"LuaUtility.PlayAnimationByName(door, '', false, cb, 1)",
         "PlayAnimationByName error com Door empty animName"},
        {"LuaUtility.PlayAnimationByName(nil, '', false, cb, 1)",
         "PlayAnimationByName error com null empty animName"},
        {"LuaUtility.PlayAnimationByName(label, 'open', false, cb, 1)",
         "PlayAnimationByName error no simpleAnim"},
        {"LuaUtility.PlayAnimationByName(nil, 'open', false, cb, 1)",
         "PlayAnimationByName error no simpleAnim"},
    };
    // The cases are only strings, so it is enough that cb exists before the loop runs them. None
    // of them may call it.
    Run("called = false cb = function() called = true end");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log.Clear();
        EXPECT_EQ(Value<float>(c.call), 0);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_FALSE(clips->isPlaying());
    }
    EXPECT_FALSE(Value<bool>("called"));
}

TEST_F(FacadeAnimTest, QueuesFadesLayersAndFirstFramesGoToTheClips) {
    EXPECT_FLOAT_EQ(Value<float>("LuaUtility.GetAnimLength(door, 'open')"), 2);
    // An unknown clip has length 0 and raises no error.
    EXPECT_FLOAT_EQ(Value<float>("LuaUtility.GetAnimLength(door, 'none')"), 0);

    Run("LuaUtility.SetAnimationLayer(door, 'shut', 3)");
    EXPECT_EQ(clips->GetState("shut")->layer(), 3);

    // The calls answer the length of the clip they start or queue. Queue mode 0 waits for the
    // playing clips to finish, while mode 2 starts at once, so shut is not playing after the first
    // queue call and is after the second.
    EXPECT_FLOAT_EQ(Value<float>("LuaUtility.CrossFadeAnim(door, 'open', 0.2, 4)"), 2);
    EXPECT_TRUE(clips->IsPlaying("open"));
    EXPECT_FLOAT_EQ(Value<float>("LuaUtility.PlayAnimQueue(door, 'shut', 0)"), 0.5f);
    EXPECT_FALSE(clips->IsPlaying("shut"));  // after the others
    EXPECT_FLOAT_EQ(Value<float>("LuaUtility.CrossFadeAnimQueue(door, 'shut', 0.1, 2, 0)"), 0.5f);
    EXPECT_TRUE(clips->IsPlaying("shut"));  // at once
    // Numbers outside the known modes raise an error and are not mapped to a default.
    EXPECT_NE(ErrorIn("LuaUtility.PlayAnimQueue(door, 'shut', 1)").find("queue mode 1 is not 0 or 2"),
              std::string::npos);
    EXPECT_NE(ErrorIn("LuaUtility.CrossFadeAnim(door, 'shut', 0.1, 2)").find("play mode 2 is not 0 or 4"),
              std::string::npos);

    // The playing clips show their first frame, then everything stops.
    Frames(1, 0.1);
    Run("LuaUtility.StopPlayingAnimAndReturnSample(door)");
    EXPECT_FALSE(clips->isPlaying());
    ASSERT_FALSE(clips->lastSample().empty());
    EXPECT_EQ(clips->lastSample().front().normalizedTime, 0);

    Run("LuaUtility.SimpleAnimFirst(door, 'shut')");
    // Only the named clip is sampled, unlike the call before, which sampled those that were
    // playing.
    ASSERT_EQ(clips->lastSample().size(), 1u);
    EXPECT_EQ(clips->lastSample().front(),
              (platform::Animation::Pose{"shut", 0, clips->lastSample()[0].weight}));
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(FacadeAnimTest, RewindingASpriteAnimationShowsFrameZeroAndPlays) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Sparkle");
    go->AddComponent<EzUIAtlasImage>();
    auto* sprites = go->AddComponent<EzUISpriteAnimation>();
    // With a random start the frame check below could not rely on frame 0.
    sprites->RandomStartFrame = false;
    // Stopped first, so that IsPlaying turning true is the work of the rewind.
    sprites->Stop();
    Put("sparkle", sprites);
    Put("sparkleRect", go->transform());
    Run("LuaUtility.UISpriteAnimRewind(sparkle)");
    EXPECT_TRUE(sprites->IsPlaying);
    EXPECT_EQ(sprites->curFrame(), 0);
    // The animation itself, not another component of its object.
    EXPECT_NE(
        ErrorIn("LuaUtility.UISpriteAnimRewind(sparkleRect)").find("is not a EzUISpriteAnimation"),
        std::string::npos);
}

TEST_F(FacadeUiTest, RectanglesAndTransformsTakeTheirValues) {
    auto* label = Ui<platform::Text>("label");  // the rectangle is found through another component
    auto* rt = static_cast<RectTransform*>(label->transform());
    rt->set_anchoredPosition({5, 6});
    EXPECT_TRUE(Value<bool>(
        "LuaUtility.GetRectAnchorPos(label).x == 5 and LuaUtility.GetRectAnchorPos(label).y == 6"));
    Run("LuaUtility.SetAnchorPosX(label, 30)");
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30, 6));
    // Each axis setter has to leave the other one as it was: x stays 30 here.
    Run("LuaUtility.SetAnchorPosY(label, -4)");
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30, -4));
    Run("LuaUtility.SetAnchorPos(label, 1, 2)");
    EXPECT_EQ(rt->anchoredPosition(), Vector2(1, 2));
    Run("LuaUtility.SetAnchorWidthHigh(label, 120, 40)");
    EXPECT_EQ(rt->sizeDelta(), Vector2(120, 40));
    // Stretched horizontally: the size along the axis, the anchors kept.
    rt->set_anchorMin({0, 0.5f});
    rt->set_anchorMax({1, 0.5f});
    Run("LuaUtility.RectSetSizeWithCurrentAnchors(label, 1, 70)");
    EXPECT_EQ(rt->rect().height, 70);
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.5f));
    EXPECT_NE(ErrorIn("LuaUtility.RectSetSizeWithCurrentAnchors(label, 2, 70)").find("axis 2 is not 0 or 1"),
              std::string::npos);

    Run("LuaUtility.SetScale(label, 2, 3, 1) LuaUtility.SetRotate(label, 10, 20, 30)");
    EXPECT_EQ(rt->localScale(), Vector3(2, 3, 1));
    // Replaces the 30 about z and has to keep the 10 and 20 set before. The angles are read back
    // from the rotation, hence the tolerance.
    Run("LuaUtility.SetRotateZ(label, 90)");
    Vector3 euler = rt->localRotation().eulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3);
    EXPECT_NEAR(euler.y, 20, 1e-3);
    EXPECT_NEAR(euler.z, 90, 1e-3);
}

TEST_F(FacadeUiTest, LayoutPassesRunByAxisAndElementsTakePreferredSizes) {
    auto* passes = Ui<PassRecorder>("layout");
    Put("layoutRect", passes->transform());
    // Axis 0 runs the horizontal pass and 1 the vertical one; 2 runs neither and raises nothing.
    // The second call goes through the rectangle, so the controller is found on its object.
    Run("LuaUtility.SetLayout(layout, 0) LuaUtility.SetLayout(layoutRect, 1) LuaUtility.SetLayout(layout, "
        "2)");
    EXPECT_EQ(passes->passes, "hv");

    auto* element = Ui<platform::LayoutElement>("element");
    // The last argument picks the dimension: true sets the preferred width, and false sets the
    // preferred height in spite of the member's name.
    Run("LuaUtility.SetLayoutElementWidth(element, 80, true) LuaUtility.SetLayoutElementWidth(element, 30, "
        "false)");
    EXPECT_EQ(element->preferredWidth(), 80);
    EXPECT_EQ(element->preferredHeight(), 30);
}

TEST_F(FacadeUiTest, LoadingATextureHandsTheHandleBackAndTheSameKeyAgainDoesNothing) {
    auto* image = Ui<platform::RawImage>("img");
    // Starts switched off to show that a finished load switches the image on.
    image->set_enabled(false);
    // The arguments are the image, the handle it used before, the key, a callback and whether to
    // take the texture's size. The handle comes back at once, and the texture follows some frames
    // later.
    Run("set = 0 "
        "h = LuaUtility.RawImgLoadTexture(img, nil, 'tex/wide', function() set = set + 1 end, true)");
    auto first = lua->Global<std::shared_ptr<TextureAsset>>("h");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Res(), "tex/wide");
    Frames(3);
    EXPECT_EQ(Value<int>("set"), 1);
    EXPECT_TRUE(image->enabled());
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture(), first->Asset());
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 32));

    // The handle already carries this key, so it is answered as it is and the callback, which
    // would add 10, does not run.
    Run("again = LuaUtility.RawImgLoadTexture(img, h, 'tex/wide', function() set = set + 10 end, true)");
    Frames(3);
    EXPECT_TRUE(Value<bool>("again == h"));
    EXPECT_EQ(Value<int>("set"), 1);

    // Another key: the old handle gives its texture up, a new one loads.
    Run("other = LuaUtility.RawImgLoadTexture(img, h, 'tex/tall', nil, false)");
    // The old handle is still held by h and by first, so its empty Asset shows an explicit
    // release, not one that waits for the last owner.
    EXPECT_TRUE(Value<bool>("other ~= h and h.Asset == nil"));
    Frames(3);
    // The tall texture is 16 by 48, but the last argument was false, so the size from the first
    // load stays.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 32));  // not asked this time
    EXPECT_EQ(image->texture(), lua->Global<std::shared_ptr<TextureAsset>>("other")->Asset());

    // No key: released, hidden and cleared.
    Run("cleared = LuaUtility.RawImgLoadTexture(img, other, nil, nil, false)");
    EXPECT_TRUE(Value<bool>("cleared == nil and other.Asset == nil"));
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->texture(), nullptr);
}

TEST_F(FacadeUiTest, AFailingImageCallbackIsLoggedAndALateLoadSkipsADestroyedImage) {
    auto* image = Ui<platform::RawImage>("img");
    // The error is raised during a later frame, when no script call is there to receive it, so the
    // log is where it shows.
    Run("h = LuaUtility.RawImgLoadTexture(img, nil, 'tex/wide', function() error('img broke') end, false)");
    Frames(3);
    EXPECT_TRUE(log.Has("img broke"));

    Run("called = false late = LuaUtility.RawImgLoadTexture(img, nil, 'tex/tall', function() called = true "
        "end, "
        "false)");
    // Destroyed after the load has been requested and before any frame has run, so the load
    // finishes with no image to fill and the callback is skipped.
    platform::Destroy(image->gameObject());
    Frames(3);
    EXPECT_FALSE(Value<bool>("called"));
}

TEST_F(FacadeUiTest, TexturesAndAlphaOnRawImages) {
    auto* image = Ui<platform::RawImage>("img");
    image->set_color({0.2f, 0.4f, 0.6f, 1});
    // Loads through a handle made by the script, without an image, so the setters below can be
    // tested apart from loading.
    Run("h = TextureAsset.New() h:Load('tex/tall', nil)");
    Frames(3);
    Run("LuaUtility.RawImgSetTexture(img, h, true)");
    EXPECT_EQ(image->texture(), lua->Global<std::shared_ptr<TextureAsset>>("h")->Asset());
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(16, 48));

    // A texture object: nil keeps the one shown.
    image->rectTransform()->set_sizeDelta({1, 1});
    Run("LuaUtility.RawImgSetTexture2D(img, nil, true)");
    EXPECT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(16, 48));
    // With the handle variant nil clears the image, unlike the texture variant above, where nil
    // keeps what is shown.
    Run("LuaUtility.RawImgSetTexture(img, nil, true)");
    EXPECT_EQ(image->texture(), nullptr);
    Run("LuaUtility.RawImgSetTexture2D(img, h.Asset, false)");
    EXPECT_EQ(image->texture(), lua->Global<std::shared_ptr<TextureAsset>>("h")->Asset());

    Run("LuaUtility.RawImgSetAlpha(img, 0.25)");
    EXPECT_EQ(image->color(), (platform::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST_F(FacadeUiTest, RenderTexturesAreMadeForTheImageAndRenderedOnceByTheCamera) {
    auto* image = Ui<platform::RawImage>("img");
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<platform::Camera>();
    lua->SetGlobal("eye", eye);
    // One size, 256, is used for both width and height, then come the depth and the format number.
    // The flag makes the image take that size, and the camera is found on the object given last.
    Run("LuaUtility.RawImgSetRenderTexture(img.transform, 256, 24, 0, true, eye)");
    auto* rt = dynamic_cast<platform::RenderTexture*>(image->texture());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 256);
    EXPECT_EQ(rt->height(), 256);
    EXPECT_EQ(rt->depth(), 24);
    EXPECT_EQ(camera->targetTexture, rt);
    EXPECT_EQ(camera->renderCount(), 1);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(256, 256));

    // Another one replaces it; the old one is freed with no one showing it.
    platform::Ref<platform::Object> old = rt;
    Run("LuaUtility.RawImgSetRenderTexture(img, 64, 0, 2, false, nil)");
    EXPECT_FALSE(old);
    auto* next = dynamic_cast<platform::RenderTexture*>(image->texture());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->format(), platform::RenderTextureFormat::ARGBHalf);
    // The new texture is 64 wide, but the flag was false, so the rectangle keeps its 256. No
    // camera was given either, which is allowed.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(256, 256));
    EXPECT_NE(ErrorIn("LuaUtility.RawImgSetRenderTexture(img, 64, 0, 7, false, nil)").find("format 7"),
              std::string::npos);
}

TEST_F(FacadeUiTest, TextsOutlinesButtonsAndInputFields) {
    auto* label = Ui<platform::Text>("label");
    Run("LuaUtility.TextSetTxt(label, 'Hello')");
    EXPECT_EQ(label->text(), "Hello");
    // The doubled backslash leaves the escape for Lua to read, so the text gets a real line break.
    // The size answered is the preferred size of the new text, not that of the rectangle.
    Run("size = LuaUtility.TextSetTxtReturnWidthHigh(label, 'Hi\\nthere')");
    EXPECT_EQ(label->text(), "Hi\nthere");
    EXPECT_FLOAT_EQ(Value<float>("size.x"), label->preferredWidth());
    EXPECT_FLOAT_EQ(Value<float>("size.y"), label->preferredHeight());

    auto* outline = label->gameObject()->AddComponent<EzUIBetterOutline>();
    // The outline is a separate component on the label's object, and the member finds it through
    // the text.
    Run("LuaUtility.SetTextOutlineEnable(label, false)");
    EXPECT_FALSE(outline->enabled());
    Run("LuaUtility.SetTextOutlineEnable(label, true)");
    EXPECT_TRUE(outline->enabled());

    // The button's first text in itself or its active children.
    auto* button = Ui<platform::Button>("btn");
    // Created before the visible child, so a search that did not skip inactive objects would reach
    // this text first.
    GameObject* hidden = GameObject::CreateWith<RectTransform>("Hidden", button->transform());
    auto* hiddenText = hidden->AddComponent<platform::Text>();
    hidden->SetActive(false);
    GameObject* shown = GameObject::CreateWith<RectTransform>("Shown", button->transform());
    auto* shownText = shown->AddComponent<platform::Text>();
    Run("LuaUtility.SetBtnText(btn, 'Go')");
    EXPECT_EQ(shownText->text(), "Go");
    EXPECT_EQ(hiddenText->text(), "");
    Put("bare", Ui<platform::Button>("bare"));
    // An empty result means no error: a button without any text is passed over.
    EXPECT_EQ(ErrorIn("LuaUtility.SetBtnText(bare, 'Go')"), "");

    auto* field = Ui<platform::InputField>("field");
    Run("LuaUtility.InputFieldSetText(field, 'abc')");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(Value<std::string>("LuaUtility.InputFieldGetText(field)"), "abc");
    Put("fieldRect", field->transform());
    // Focusing looks the field up on the object, so the rectangle will do; reading and setting the
    // text need the InputField itself.
    Run("LuaUtility.InputFieldFocus(fieldRect)");
    EXPECT_TRUE(field->isFocused());
}

}  // namespace
