/*
 * Builds the first scene from the demo content and loads a text, a template and a view from it by
 * key. Results come through callbacks, so the test steps the engine for up to three frames until
 * they arrive, then checks them. The data path is set before the scene is built, and its folder is
 * removed after the engine's block closes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/FirstScene.h"
#include "assets/AssetModel.h"
#include "assets/AssetModelFactory.h"
#include "assets/EzTextAsset.h"
#include "assets/GameObjPool.h"
#include "framework/GameApp.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "ui/DlgView.h"
#include "ui/ViewLocator.h"

namespace fs = std::filesystem;

namespace {

TEST(FirstScene, DemoContentLoadsATextAndATemplateByKey) {
    fs::path run = fs::temp_directory_path() / ("qoro_scene_" + std::to_string(::getpid()));
    platform::Application::Reset();
    platform::Application::set_persistentDataPath(run.string());
    {
        // Declared first in the block, so it is destroyed last, after the scene, model and view.
        platform::Engine engine;
        FirstScene scene = BuildFirstScene({QORO_SOURCE_DIR "/content/demo"});
        ASSERT_NE(scene.app, nullptr);
        ASSERT_NE(GameObjPool::Instance(), nullptr);

        EzTextAsset text;
        std::string got;
        // Empty means no answer yet; a null asset gets its own marker, so the wait can end and the
        // check below fails.
        text.Load("demo/hello", [&](platform::TextAsset* a) { got = a ? a->text() : "<null>"; });
        auto model = AssetModelFactory::CreateModel("prefab/demo/hello");
        bool loaded = false;
        model->Load([&] { loaded = true; });
        for (int i = 0; i < 3 && (got.empty() || !loaded); ++i) engine.Step();
        EXPECT_FALSE(got.empty());
        EXPECT_NE(got, "<null>");
        ASSERT_TRUE(loaded);
        ASSERT_NE(model->GameObj(), nullptr);
        model->Release(true);

        // A view loads by key into the lowest layer.
        std::shared_ptr<DlgView> view;
        ViewLocator::Instance()->LoadView("prefab/view/main", [&](const std::shared_ptr<DlgView>& v) { view = v; }, 0);
        for (int i = 0; i < 3 && !view; ++i) engine.Step();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Injector(), nullptr);
        // The parent must be the layer whose index, 0, went to LoadView.
        EXPECT_EQ(view->Injector()->transform()->parent(), ViewLocator::Instance()->layers[0].get());
        text.Release();
        engine.Quit();
    }
    platform::Addressables::ResetForTests();
    fs::remove_all(run);
}

}  // namespace
