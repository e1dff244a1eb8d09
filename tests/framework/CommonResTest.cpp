/*
 * Checks that a copy instantiated from a game object with a CommonRes component carries that
 * component too, so the mark survives cloning.
 */
#include <gtest/gtest.h>

#include "framework/CommonRes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

namespace {

TEST(CommonRes, ClonesOfATemplateKeepTheMark) {
    platform::Engine engine;
    platform::GameObject* templ = platform::GameObject::Create("coin");
    templ->AddComponent<CommonRes>();
    platform::GameObject* copy = platform::Instantiate(templ);
    EXPECT_NE(copy->GetComponent<CommonRes>(), nullptr);
}

}  // namespace
