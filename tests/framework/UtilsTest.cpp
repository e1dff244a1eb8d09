/*
 * Checks the helpers of Utils one group at a time: random indices, URL and form encoding, colours,
 * text width, scene searches, triangle counts, delayed coroutines and rect bounds. The first tests
 * are plain calls, while the scene tests share a fixture with an Engine on a clock moved by hand,
 * so elapsed time is exact. Random draws come from the generator in Global, which is seeded before
 * use and reset afterwards. Expected numbers are small enough to follow by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/Global.h"
#include "framework/Utils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

TEST(Utils, RandomIndexAvoidsTheCurrentOne) {
    Global::InitRandom(7);
    // With nothing to choose from, a count of zero or less, the answer is -1.
    EXPECT_EQ(Utils::GetRandomIdx(3, 0), -1);
    EXPECT_EQ(Utils::GetRandomIdx(-1, -2), -1);
    // One candidate that is also the current index is still returned, since there is no other.
    EXPECT_EQ(Utils::GetRandomIdx(0, 1), 0);
    std::set<int> withCur, withoutCur;
    // 400 draws among four or five values make a missing value practically impossible, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 400; ++i) {
        withCur.insert(Utils::GetRandomIdx(3, 5));
        // -1 as the current index excludes nothing, so all five values can come up.
        withoutCur.insert(Utils::GetRandomIdx(-1, 5));
    }
    EXPECT_EQ(withCur, (std::set<int>{0, 1, 2, 4}));
    EXPECT_EQ(withoutCur, (std::set<int>{0, 1, 2, 3, 4}));
    Global::ResetRandomForTests();
}

TEST(Utils, UrlsAndForms) {
    // The accented letter is escaped as its two UTF-8 bytes, C3 and A9. A space becomes %20 here,
    // whereas the form body below uses a plus sign.
    EXPECT_EQ(Utils::EscapedUrl("a b+c/é"), "a%20b%2Bc%2F%C3%A9");
    EXPECT_EQ(Utils::GetHttpHead({"a", "1", "b", "2"}), "a=1&b=2");
    // Names and values alternate, so an odd count leaves a name without its value and there is no
    // result.
    EXPECT_EQ(Utils::GetHttpHead({"a", "1", "b"}), std::nullopt);
    EXPECT_EQ(Utils::GetHttpHead({"a"}), std::nullopt);

    EXPECT_FALSE(Utils::GetWWWPostData({"a", "1", "b"}));
    EXPECT_FALSE(Utils::GetWWWPostData({}));
    auto form = Utils::GetWWWPostData({"name", "a b", "n", "2"});
    ASSERT_TRUE(form);
    std::vector<uint8_t> body = form->data();
    EXPECT_EQ(std::string(body.begin(), body.end()), "name=a+b&n=2");
}

TEST(Utils, ColoursFromAndToNumbersAndHex) {
    // Six hex digits hold red, green and blue from the highest byte down: FF is 255, 80 is 128 and
    // 00 is 0. Alpha is not part of the number and becomes 1.
    Color orange = Utils::Parse_RGB_Color(0xFF8000);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    // In the eight-digit number alpha is the lowest byte, here 0x80, which is 128 of 255.
    Color half = Utils::Parse_RGBA_Color(0x11223380);
    EXPECT_FLOAT_EQ(half.a, 128 / 255.0f);
    EXPECT_EQ(Utils::Color_2_RGBA_Val(half), 0x11223380u);
    // The hex text leaves alpha out.
    EXPECT_EQ(Utils::ColorToHex(half), "112233");
    // Out-of-range channels are held at the ends rather than spilling into their neighbours.
    EXPECT_EQ(Utils::Color_2_RGBA_Val({2.0f, -1.0f, 0.0f, 1.0f}), 0xFF0000FFu);
    EXPECT_EQ(Utils::ColorToHex({2.0f, -1.0f, 0.0f, 1.0f}), "FF0000");

    for (const char* text : {"#FF8000", "0xFF8000", "FF8000", "0xff8000"}) {
        Color c = Utils::HexToColor(text);
        EXPECT_FLOAT_EQ(c.g, 128 / 255.0f) << text;
        EXPECT_FLOAT_EQ(c.a, 1.0f) << text;
    }
    // In an eight-digit text alpha comes first, the other way round from Parse_RGBA_Color: 80 is
    // alpha and FF is red.
    Color withAlpha = Utils::HexToColor("#80FF0000");
    EXPECT_FLOAT_EQ(withAlpha.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(withAlpha.r, 1.0f);
    EXPECT_FLOAT_EQ(withAlpha.g, 0.0f);
    // Wrong digits, a wrong length and an empty text all throw; none of them falls back to a
    // default colour.
    for (const char* bad : {"#GG0000", "#FFF", ""}) EXPECT_THROW(Utils::HexToColor(bad), std::invalid_argument) << bad;
}

TEST(Utils, TextLengthSumsTheFontsAdvances) {
    platform::Engine engine;
    auto* text = GameObject::Create("label")->AddComponent<platform::Text>();
    text->set_fontSize(20);
    text->set_text("ignored: the text argument is measured");
    EXPECT_EQ(Utils::GetTextLength("ab c", text), 40);    // four narrow characters of 10
    EXPECT_EQ(Utils::GetTextLength("金币x", text), 50);  // two wide ones of 20, one narrow
    EXPECT_EQ(Utils::GetTextLength("", text), 0);
    EXPECT_EQ(Utils::GetTextLength("abc", nullptr), 0);
}

TEST(Utils, MoneyFormatAndStorePage) {
    EXPECT_EQ(Utils::ChangeNumToMoneyFormat(1234567), "1,234,567");
    EXPECT_EQ(Utils::ChangeNumToMoneyFormat(-1000), "-1,000");
    platform::Application::Reset();
    // An empty package id opens nothing, so the list below holds one address.
    Utils::OpenAppStore("");
    Utils::OpenAppStore("com.example.cards");
    EXPECT_EQ(platform::Application::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.example.cards"}));
}

class UtilsSceneTest : public ::testing::Test {
protected:
    // The engine owns the clock and the raw pointer stays behind to move it. The clock member must
    // stay declared before the engine, because members are initialised in that order and the
    // engine takes the pointer.
    UtilsSceneTest() : clock(new platform::ManualClock()), engine(std::unique_ptr<platform::Clock>(clock)) {}
    void Frame(double seconds) {
        // The clock moves first, so that the step sees the new time.
        clock->Advance(seconds);
        engine.Step();
    }
    platform::ManualClock* clock;
    platform::Engine engine;
};

TEST_F(UtilsSceneTest, TransformsFindScaleAndReparent) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* deep = GameObject::Create("deep", GameObject::Create("b", a->transform())->transform());
    GameObject* hidden = GameObject::Create("hidden", a->transform());
    hidden->SetActive(false);
    GameObject::Create("deep", root->transform());  // found by name at the first level before searching

    // The tree holds two objects named "deep", one under root and one under a/b. A path with
    // slashes picks the nested one.
    EXPECT_EQ(Utils::FindRecursive(root->transform(), "a/b/deep"), deep->transform());
    EXPECT_EQ(Utils::FindRecursive(root->transform(), "deep")->parent(), root->transform());
    EXPECT_EQ(Utils::FindRecursive(a->transform(), "deep"), deep->transform());
    EXPECT_EQ(Utils::FindRecursive(root->transform(), "none"), nullptr);

    std::vector<platform::Transform*> all;
    Utils::GetComponent(a, all);
    EXPECT_EQ(all.size(), 4u);  // a, b, deep and the inactive one
    // The names are matched by parts: "de" finds both objects called "deep" and "a" finds one,
    // which makes three.
    EXPECT_EQ(Utils::CalcBoneCount(root, "de,hid,a"), 3);  // the inactive one is not counted
    EXPECT_EQ(Utils::GetCurSceneRootObjs(), (std::vector<GameObject*>{root}));

    a->transform()->set_localScale({2, 4, 1});
    // The parent a is scaled by 2 and 4, so a world scale of 1 needs a local scale of 0.5 and
    // 0.25.
    Utils::SetScale(deep->transform(), 1, 1, 1);
    EXPECT_EQ(deep->transform()->lossyScale(), Vector3(1, 1, 1));

    // An offset from the origin, so that the reset made by the reparenting can be seen.
    deep->transform()->set_localPosition({5, 5, 5});
    Utils::SetParentIndentical(deep->transform(), root->transform());
    EXPECT_EQ(deep->parent(), root);
    EXPECT_EQ(deep->transform()->localPosition(), Vector3());
    EXPECT_EQ(deep->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(UtilsSceneTest, TrianglesOfActiveMeshes) {
    auto quad = std::make_shared<platform::Mesh>(6);
    GameObject* root = GameObject::Create("root");
    root->AddComponent<platform::MeshFilter>()->set_sharedMesh(quad);
    GameObject* body = GameObject::Create("body", root->transform());
    body->AddComponent<platform::SkinnedMeshRenderer>()->set_sharedMesh(std::make_shared<platform::Mesh>(300));
    body->AddComponent<platform::MeshFilter>();  // no mesh yet
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->AddComponent<platform::MeshFilter>()->set_sharedMesh(quad);
    hidden->SetActive(false);

    // Three indices make a triangle: 6 / 3 from the root plus 300 / 3 from the body. The filter
    // without a mesh adds nothing, and the hidden quad would have made it 104.
    EXPECT_EQ(Utils::CalcTriCount(root), 102);
    EXPECT_EQ(Utils::CalcTriCount(body), 100);
    EXPECT_EQ(Utils::CalcTriCount(hidden), 0);
    EXPECT_EQ(Utils::CalcTriCount(nullptr), 0);
    // -3 is a multiple of three and is refused for its sign; 4 is refused because it does not
    // divide into triangles.
    for (int bad : {-3, 4}) EXPECT_THROW(platform::Mesh{bad}, std::invalid_argument) << bad;
}

TEST_F(UtilsSceneTest, DelayedActionsWaitForGameTimeRealTimeOrFrames) {
    struct Host : platform::Behaviour {};
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> calls;
    platform::Time::set_timeScale(0.5f);
    host->StartCoroutine(Utils::DelayAction(1.0f, [&] { calls.push_back("game"); }, false));
    host->StartCoroutine(Utils::DelayAction(1.0f, [&] { calls.push_back("real"); }, true));
    // A delay of zero runs inside StartCoroutine, before any frame.
    host->StartCoroutine(Utils::DelayAction(0.0f, [&] { calls.push_back("now"); }, true));
    host->StartCoroutine(Utils::DelayAction([&] { calls.push_back("frames"); }, 2));
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    Frame(0.6);
    Frame(0.6);  // 1.2 s real, 0.6 s of game time
    // The real delay cannot end at 0.6 s, so it ends on the second step; the frame count, listed
    // after it, ends there too.
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "real", "frames"}));
    // Brings the real time to 2.1 s and the game time to 1.05 s, just past its delay.
    Frame(0.9);
    EXPECT_EQ(calls.back(), "game");
}

TEST_F(UtilsSceneTest, RectsGatherTheDescendantsCorners) {
    GameObject* root = GameObject::CreateWith<platform::RectTransform>("root");
    GameObject* child = GameObject::CreateWith<platform::RectTransform>("child");
    child->transform()->SetParent(root->transform(), false);
    auto* rc = static_cast<platform::RectTransform*>(child->transform());
    rc->set_sizeDelta({10, 20});
    rc->set_anchoredPosition({100, 0});
    // Starts inside out, so the first corner replaces both ends.
    platform::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    Utils::GetRect(static_cast<platform::RectTransform*>(root->transform()), false, lo, hi);
    // The child is centred on x 100 with half sizes 5 and 10.
    EXPECT_EQ(lo, platform::Vector2(95, -10));
    EXPECT_EQ(hi, platform::Vector2(105, 10));
}

TEST_F(UtilsSceneTest, BoundsOfTheDescendantsInWorldAndParentSpace) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->set_localPosition({1000, 0, 0});
    holder->transform()->set_localScale({2, 2, 1});
    GameObject* root = GameObject::CreateWith<platform::RectTransform>("root");
    root->transform()->SetParent(holder->transform(), false);
    auto* rootRect = static_cast<platform::RectTransform*>(root->transform());
    rootRect->set_sizeDelta({1000, 1000});  // its own rectangle is left out
    for (platform::Vector2 at : {platform::Vector2(100, 0), platform::Vector2(-100, 50)}) {
        GameObject* child = GameObject::CreateWith<platform::RectTransform>("child");
        child->transform()->SetParent(root->transform(), false);
        auto* rc = static_cast<platform::RectTransform*>(child->transform());
        rc->set_sizeDelta({10, 20});
        rc->set_anchoredPosition(at);
    }

    // Children span x -105..105 and y -10..60 locally; the holder doubles and moves them.
    platform::Bounds world = Utils::CalculateWorldBounds(rootRect);
    // In x, -105 and 105 double to -210 and 210 and move by 1000 to 790 and 1210. In y, -10 and 60
    // become -20 and 120, with their middle at 50.
    EXPECT_EQ(world.center(), Vector3(1000, 50, 0));
    EXPECT_EQ(world.size(), Vector3(420, 140, 0));

    platform::Bounds inHolder = Utils::CalculateRelativeBounds(rootRect);
    EXPECT_EQ(inHolder.center(), Vector3(0, 25, 0));
    EXPECT_EQ(inHolder.size(), Vector3(210, 70, 0));  // a size, not a point: the holder's offset is not taken off
    // Without a parent to convert into, the result stays in world space.
    EXPECT_EQ(Utils::CalculateRelativeBounds(nullptr, rootRect), world);

    GameObject* leaf = GameObject::CreateWith<platform::RectTransform>("leaf");
    auto* leafRect = static_cast<platform::RectTransform*>(leaf->transform());
    EXPECT_EQ(Utils::CalculateWorldBounds(leafRect), platform::Bounds());
    // With no descendants the bounds are a point at the world origin, which the holder sees at (0
    // - 1000) / 2 = -500.
    EXPECT_EQ(Utils::CalculateRelativeBounds(holder->transform(), leafRect), platform::Bounds({-500, 0, 0}, {}));
}

}  // namespace
