/*
 * Checks how EzUIAtlasImage turns a sprite name and an atlas into the shown sprite. The name acts
 * as a cache key: a set with the name already held loads nothing, even when the atlas has changed.
 * Sprites taken from an atlas carry a "(Clone)" mark, which tells them from sprites set directly.
 */
#include "platform/addressables/RawAsset.h"
#include "ui/EzUIAtlasImage.h"
#include "WidgetFixture.h"

using namespace platform;

struct AtlasImageTest : WidgetTest {
    SpriteAtlas atlas{R"({"sprites": ["star", "moon"]})"};
    SpriteAtlas other{R"({"sprites": ["sun"]})"};
    EzUIAtlasImage* image = UiObject("icon")->AddComponent<EzUIAtlasImage>();
};

TEST_F(AtlasImageTest, NamesPickSpritesFromTheAtlas) {
    image->SetAtlas(&atlas, "star");
    Sprite* star = image->sprite();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(image->SpriteName(), "star(Clone)");
    image->set_SpriteName("star");
    EXPECT_EQ(image->sprite(), star);  // the same name is not loaded again

    // A name the atlas lacks clears the sprite instead of keeping the old one.
    image->set_SpriteName("comet");
    EXPECT_EQ(image->sprite(), nullptr);
    image->set_SpriteName("moon");
    EXPECT_EQ(image->SpriteName(), "moon(Clone)");
    image->set_SpriteName("");
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(image->SpriteName(), "");
}

TEST_F(AtlasImageTest, ANewAtlasWithTheSameNameKeepsTheSprite) {
    image->SetAtlas(&atlas, "star");
    Sprite* star = image->sprite();
    // The second atlas has no "star", so the kept pointer shows that nothing was looked up in it.
    image->SetAtlas(&other, "star");
    EXPECT_EQ(image->spriteAtlas(), &other);
    EXPECT_EQ(image->sprite(), star);
    // A null atlas leaves the current one in place, and the new name is then looked up there.
    image->SetAtlas(nullptr, "sun");
    EXPECT_EQ(image->spriteAtlas(), &other);
    EXPECT_EQ(image->SpriteName(), "sun(Clone)");
}

TEST_F(AtlasImageTest, WithoutAnAtlasOnlyTheNameChanges) {
    image->ChangeSprite("star", true);
    EXPECT_EQ(image->sprite(), nullptr);
    image->SetAtlas(&atlas, "star");
    EXPECT_EQ(image->sprite(), nullptr);  // the name was taken already
}

TEST_F(AtlasImageTest, WakingTakesTheShownSpritesNameWithoutCloneMarks) {
    Sprite shown{"moon(Clone)(Clone)"};
    auto* go = UiObject("late");
    // Kept asleep until the sprite and atlas are set, because the name is taken from the sprite on
    // waking.
    go->SetActive(false);
    auto* img = go->AddComponent<EzUIAtlasImage>();
    img->set_sprite(&shown);
    img->SetAtlas(&atlas, "");
    go->SetActive(true);
    // Both marks must have been stripped for "moon" to count as the same name; otherwise the
    // atlas's own moon would replace the shown sprite.
    img->set_SpriteName("moon");
    EXPECT_EQ(img->sprite(), &shown);
}
