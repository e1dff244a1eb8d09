/*
 * Checks a render texture's properties and storage state, that a Ref to it does not keep it alive,
 * and that bad sizes are refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Object.h"
#include "platform/engine/RenderTexture.h"

using namespace platform;

TEST(RenderTexture, KeepsItsSizeAndStorageState) {
    RenderTexture t(512, 512, 24);
    EXPECT_EQ(t.format(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(t.depth(), 24);
    EXPECT_FALSE(t.IsCreated());
    EXPECT_TRUE(t.Create());
    EXPECT_TRUE(t.IsCreated());
    // Release gives up only the storage; the object itself lives on and reports that it is not
    // created.
    t.Release();
    EXPECT_FALSE(t.IsCreated());

    auto owned = std::make_unique<RenderTexture>(64, 32, 0, RenderTextureFormat::ARGBHalf);
    Ref<RenderTexture> handle(owned.get());
    owned.reset();
    // The handle does not own the texture, so it reads as null once the owner has destroyed it.
    EXPECT_EQ(handle.get(), nullptr);

    struct Bad {
        int w, h, d;
    };
    // Zero width, negative height and negative depth each throw; a depth of 0 is allowed, as the
    // texture above shows.
    for (Bad b : {Bad{0, 10, 0}, Bad{10, -1, 0}, Bad{10, 10, -16}})
        EXPECT_THROW(RenderTexture(b.w, b.h, b.d), std::invalid_argument);
}
