/*
 * Lends a camera to a render texture, alters it meanwhile and checks what comes back: the target
 * and culling mask with BreakRenderTexture, the field of view and position by the end of
 * RecoverCamera.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/ThreeDCameraManager.h"

namespace {

TEST(ThreeDCameraManager, LendsTheCameraToTheTextureAndPutsItBack) {
    platform::Engine engine;
    auto* go = platform::GameObject::Create("Camera3D");
    auto* camera = go->AddComponent<platform::Camera>();
    // These values are overwritten further down, so a restored one cannot be mistaken for one that
    // was left alone.
    camera->cullingMask = 5;
    camera->fieldOfView = 40;
    go->transform()->set_position({1, 2, 3});
    auto* manager = go->AddComponent<ThreeDCameraManager>();
    platform::RenderTexture texture(64, 64, 16);
    manager->RenderTexture = &texture;

    manager->RenderLoop();
    EXPECT_EQ(camera->targetTexture, &texture);
    EXPECT_EQ(camera->renderCount(), 1);
    camera->cullingMask = 1;  // the companion narrows what it sees
    camera->fieldOfView = 20;
    go->transform()->set_position({9, 9, 9});
    manager->SetCameraEnable(false);
    EXPECT_FALSE(camera->enabled());

    manager->BreakRenderTexture();
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(camera->cullingMask, 5);
    // Breaking the link to the texture does not let go of the camera; RecoverCamera does that.
    EXPECT_EQ(manager->CachedCamera(), camera);

    manager->RecoverCamera();
    EXPECT_EQ(manager->CachedCamera(), nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(go->transform()->position(), (platform::Vector3{1, 2, 3}));

    // Without a held camera every call does nothing.
    manager->SetCameraEnable(true);
    EXPECT_FALSE(camera->enabled());
    manager->RenderOnce();
    EXPECT_EQ(camera->renderCount(), 2);
    EXPECT_EQ(manager->CachedCamera(), nullptr);
    // The manager's instance is static and would otherwise outlive the engine of this test.
    ThreeDCameraManager::ResetInstanceForTests();
}

}  // namespace
