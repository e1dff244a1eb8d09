#include <gtest/gtest.h>

#include "assets/ApplyShader.h"
#include "assets/AssetModelFactory.h"
#include "assets/CommonResMgr.h"
#include "assets/RemoteContent.h"
#include "assets/SepResWrapper.h"
#include "assets/SharedResourceTypes.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/AssetComponentTypes.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/Graphic.h"
#include "platform/addressables/Renderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

struct CommonResMgrTest : ::testing::Test {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RemoteContent content{"shared"};
    std::vector<std::unique_ptr<Object>> owned;  // assets set "in the scene"

    void SetUp() override {
        content.Settings();
        content.File("atlas/common.json", R"({ "sprites": ["star", "coin"] })");
        content.File("atlas/icons.json", R"({ "sprites": ["heart", "star"] })");
        content.File("shader/ui.txt", "shader");
        content.File("font/main.txt", "font");
        content.File("prefab/label.json", R"({ "name": "Label",
            "components": [ { "type": "SepResWrapper", "fields": { "sepRess": [
                { "path": "Title", "resType": 1, "resName": "Main" }, { "path": "Icon", "resType": 2, "resName": "coin" } ] } } ],
            "children": [ { "name": "Title", "components": [ { "type": "Text" } ] },
                          { "name": "Icon", "components": [ { "type": "Image" } ] } ] })");
        content.Catalog(
            RemoteContent::Entry("artres/atlas/common", "SpriteAtlas", "art", "atlas/common.json") + "," +
            RemoteContent::Entry("artres/atlas/icons", "SpriteAtlas", "art", "atlas/icons.json") + "," +
            RemoteContent::Entry("shader/ui", "Shader", "art", "shader/ui.txt") + "," +
            RemoteContent::Entry("font/main", "Font", "art", "font/main.txt") + "," +
            RemoteContent::Entry("prefab/label", "GameObject", "art", "prefab/label.json"));
        ASSERT_TRUE(Addressables::Initialize(content.Content()));
        RegisterAssetComponentTypes();
        RegisterSharedResourceTypes();
        ComponentRegistry::Kind<Text>("Text", "A text.");
    }
    void TearDown() override {
        engine.reset();
        CommonResMgr::ResetInstanceForTests();
        Addressables::ResetForTests();
        ComponentRegistry::ResetForTests();
        AssetModelFactory::ResetForTests();
    }
    void Frame() { engine->Step(); }
    template <class T>
    T* Own(std::string name) {
        auto o = std::make_unique<T>(std::string("{\"sprites\": [\"" + name + "\"]}"));
        o->set_name(std::move(name));
        owned.push_back(std::move(o));
        return static_cast<T*>(owned.back().get());
    }
    // The manager wakes with the settings made by `setUp`.
    CommonResMgr* Manager(const std::function<void(CommonResMgr&)>& setUp = {}) {
        GameObject* go = GameObject::Create("CommonResMgr");
        go->SetActive(false);
        auto* m = go->AddComponent<CommonResMgr>();
        if (setUp) setUp(*m);
        go->SetActive(true);
        return m;
    }
};

}  // namespace

TEST_F(CommonResMgrTest, CacheCallsBackOnceAllLoadsAnsweredAndLoadsTheFontOnlyOnce) {
    CommonResMgr* m = Manager();
    int calls = 0;
    m->Cache([&] { ++calls; });
    EXPECT_EQ(calls, 1);  // nothing to load: at once

    m->AtlasAssetsRes = {"artres/atlas/common", "artres/atlas/icons"};
    m->ShaderAssetRes = "shader/ui";
    m->FontAssetRes = "font/main";
    calls = 0;
    m->Cache([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(m->MainFont(), nullptr);
    EXPECT_EQ(m->GetFont("font/main"), m->MainFont());
    EXPECT_NE(m->GetSprite("heart"), nullptr);

    // The font is delivered: a second round waits for the atlases and the shader only.
    m->Cache([&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Addressables::ReferenceCount("font/main"), 1);
    EXPECT_EQ(Addressables::ReferenceCount("artres/atlas/common"), 2);  // kept for the run

    // A font that fails still answers, and is not asked for again.
    CommonResMgr::ResetInstanceForTests();
    CommonResMgr* failing = Manager([](CommonResMgr& c) { c.FontAssetRes = "font/missing"; });
    int answered = 0;
    failing->Cache([&] { ++answered; });
    Frame();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(failing->IsFontLoaded());
    EXPECT_EQ(failing->MainFont(), nullptr);
    failing->Cache([&] { ++answered; });
    EXPECT_EQ(answered, 2);
}

TEST_F(CommonResMgrTest, SpritesAndFontsAreFoundByNameAndTheFirstOfANameStays) {
    SpriteAtlas* common = Own<SpriteAtlas>("star");
    SpriteAtlas* icons = Own<SpriteAtlas>("star");
    Font* first = Own<Font>("Main");
    Font* second = Own<Font>("Main");
    CommonResMgr* m = Manager([&](CommonResMgr& c) {
        c.CachedAtlass = {common, nullptr, icons};
        c.UIFonts = {nullptr, first, second};
    });
    Sprite* star = m->GetSprite("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name(), "star");
    EXPECT_EQ(m->GetFont("Main"), first);

    m->CacheSprite(icons);  // a later atlas with the same name changes nothing
    EXPECT_EQ(m->GetSprite("star"), star);
    for (std::string name : {"star(Clone)", "", "   ", "coin"})
        EXPECT_EQ(m->GetSprite(name), nullptr) << name;
    EXPECT_EQ(m->GetFont("Other"), nullptr);
}

TEST_F(CommonResMgrTest, OnAtlasRequestedLoadsTheLowerCaseKeyAndGivesItUpAfterwards) {
    CommonResMgr* m = Manager();
    SpriteAtlas* got = nullptr;
    int calls = 0;
    m->OnAtlasRequested("Common", [&](SpriteAtlas* a) {
        got = a;
        ++calls;
        EXPECT_EQ(Addressables::ReferenceCount("artres/atlas/common"), 1);
    });
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(got, nullptr);
    EXPECT_EQ(Addressables::ReferenceCount("artres/atlas/common"), 0);
    m->OnAtlasRequested("Nope", [&](SpriteAtlas* a) {
        EXPECT_EQ(a, nullptr);
        ++calls;
    });
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(CommonResMgrTest, APreparedTemplateGetsItsFontsAndSpritesBackWhenAnInstanceWakes) {
    Font* main = Own<Font>("Main");
    Manager([&](CommonResMgr& c) {
        c.CachedAtlass = {Own<SpriteAtlas>("star")};
        c.UIFonts = {main};
    });
    GameObject* tmpl = GameObject::Create("Panel");
    auto* title = GameObject::Create("Title", tmpl->transform())->AddComponent<Text>();
    auto* plain = GameObject::Create("Plain", tmpl->transform())->AddComponent<Text>();
    auto* lost = GameObject::Create("Lost", tmpl->transform())->AddComponent<Text>();
    GameObject* hidden = GameObject::Create("Hidden", tmpl->transform());
    hidden->SetActive(false);
    auto* icon = hidden->AddComponent<Image>();
    title->set_font("Main");
    plain->set_font("Arial");
    lost->set_font("Gone");
    icon->set_sprite(CommonResMgr::Instance()->GetSprite("star"));

    SepResWrapper::Attach(tmpl);
    auto* w = tmpl->GetComponent<SepResWrapper>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sepRess.size(), 3u);  // the built-in font is not recorded
    EXPECT_EQ(title->font(), "");
    EXPECT_EQ(plain->font(), "Arial");
    EXPECT_EQ(icon->sprite(), nullptr);

    GameObject* copy = Instantiate(tmpl);
    EXPECT_EQ(copy->transform()->Find("Title")->GetComponent<Text>()->font(), "Main");
    EXPECT_EQ(copy->transform()->Find("Plain")->GetComponent<Text>()->font(), "Arial");
    EXPECT_EQ(copy->transform()->Find("Lost")->GetComponent<Text>()->font(), "");
    Image* copied = copy->transform()->Find("Hidden")->GetComponent<Image>();
    EXPECT_EQ(copied->sprite(), CommonResMgr::Instance()->GetSprite("star"));
    EXPECT_EQ(icon->sprite(), nullptr);  // the template stays stripped

    // A template from the content names its records by path.
    auto h = Addressables::InstantiateAsync("prefab/label");
    Frame();
    ASSERT_NE(h.Result(), nullptr);
    EXPECT_EQ(h.Result()->transform()->Find("Title")->GetComponent<Text>()->font(), "Main");
    EXPECT_EQ(h.Result()->transform()->Find("Icon")->GetComponent<Image>()->sprite(),
              nullptr);  // no coin cached
    // A copy of the woken instance has its records once, pointing into the copy.
    GameObject* again = Instantiate(h.Result());
    auto* wrapper = again->GetComponent<SepResWrapper>();
    ASSERT_EQ(wrapper->sepRess.size(), 2u);
    EXPECT_EQ(wrapper->sepRess[0].wrapper.get(), again->transform()->Find("Title")->GetComponent<Text>());
    EXPECT_EQ(wrapper->byPath().size(), 2u);
}

TEST_F(CommonResMgrTest, ApplyShaderRebindsEveryGatheredMaterialByShaderName) {
    auto shader = Addressables::LoadAssetAsync<Shader>("shader/ui");
    Frame();
    ASSERT_NE(shader.Result(), nullptr);
    Material shared, other;
    shared.set_shaderName("shader/ui");
    other.set_shader(shader.Result());
    other.set_shaderName("missing");
    GameObject* go = GameObject::Create("Model");
    go->AddComponent<Renderer>()->set_sharedMaterials({&shared, nullptr, &shared});
    GameObject::Create("Badge", go->transform())->AddComponent<Image>()->set_material(&other);

    EXPECT_EQ(ApplyShader::CheckShader(go), ApplyShader::CheckShader(go));
    EXPECT_EQ(ApplyShader::CheckShader(static_cast<Object*>(&shared)), nullptr);  // not a scene object
    Frame();                                                                      // its first frame
    EXPECT_EQ(shared.shader(), shader.Result());
    EXPECT_EQ(other.shader(), nullptr);
}
