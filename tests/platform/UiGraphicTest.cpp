/*
 * Checks the geometry that images, raw images and texts generate, and the sizes they ask of
 * layout. The tests set properties on a graphic and read its mesh straight away; asking for the
 * mesh brings it up to date, so most of them need no engine step. Positions are relative to the
 * rectangle's centre, and quads come in fours of vertices, which is how the tests find a given
 * tile or character by index. The last test steps the engine, since there a layout group has to
 * resize the text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/MeasuredSprite.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// The object has no parent and a centred pivot, so its mesh runs from minus half the width to plus
// half: -75 to 75 for a width of 150.
template <class T>
T* AddGraphic(Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>("graphic");
    static_cast<RectTransform*>(go->transform())->set_sizeDelta(size);
    return go->AddComponent<T>();
}

struct UiGraphicTest : ::testing::Test {
    Engine engine;
    MeasuredSprite plain{"plain", {0, 0, 100, 100}};
    MeasuredSprite framed{"framed", {0, 0, 100, 100}, {20, 20, 20, 20}};
    // Rebuild requests are kept outside the fixture, so those a test leaves behind would otherwise
    // carry over into the next.
    void TearDown() override { LayoutRebuilder::ResetForTests(); }
};

TEST_F(UiGraphicTest, VertexCountsByImageType) {
    using T = Image::Type;
    using F = Image::FillMethod;
    struct Case {
        const char* name;
        T type;
        bool border;
        Vector2 size;
        F method;
        float amount;
        bool fillCenter;
        int vertices;
    };
    // Each quad takes four vertices. A sliced sprite makes 3 x 3 quads, 8 when hollow, and 6 at
    // width 30, where the two borders of 20 leave no middle column. A plain tile of 100 fits 250
    // three times, the last one cut. With a border, the inner 210x60 takes tiles of 60, so 4 in a
    // row, plus 8 edge pieces above and below, 2 at the sides and 4 corners: 18 quads, 72
    // vertices. Radially, 0.3 of a circle reaches into the second quarter, hence two quads.
    const Case cases[] = {
        {"simple", T::Simple, true, {200, 100}, F::Radial360, 1, true, 4},
        {"sliced, nine parts", T::Sliced, true, {200, 100}, F::Radial360, 1, true, 36},
        {"sliced, hollow", T::Sliced, true, {200, 100}, F::Radial360, 1, false, 32},
        {"sliced, borders fill the width", T::Sliced, true, {30, 100}, F::Radial360, 1, true, 24},
        {"sliced without a border is simple", T::Sliced, false, {200, 100}, F::Radial360, 1, true, 4},
        {"tiled, last tile cut", T::Tiled, false, {250, 100}, F::Radial360, 1, true, 12},
        {"tiled with a border", T::Tiled, true, {250, 100}, F::Radial360, 1, true, 72},
        {"filled, nothing", T::Filled, true, {100, 100}, F::Horizontal, 0, true, 0},
        {"filled horizontally", T::Filled, true, {100, 100}, F::Horizontal, 0.25f, true, 4},
        {"filled radially, two quarters", T::Filled, true, {100, 100}, F::Radial360, 0.3f, true, 8},
        {"filled radially, whole", T::Filled, true, {100, 100}, F::Radial360, 1, true, 4},
        {"half circle, one side", T::Filled, true, {100, 100}, F::Radial180, 0.25f, true, 4},
        {"half circle, both sides", T::Filled, true, {100, 100}, F::Radial180, 0.75f, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* image = AddGraphic<Image>(c.size);
        image->set_sprite(c.border ? &framed : &plain);
        image->set_type(c.type);
        image->set_fillMethod(c.method);
        image->set_fillAmount(c.amount);
        image->set_fillCenter(c.fillCenter);
        const VertexHelper& mesh = image->mesh();
        EXPECT_EQ(mesh.currentVertCount(), c.vertices);
        // Two triangles per quad: 4 vertices need 6 indices, and an empty mesh needs none.
        EXPECT_EQ(mesh.currentIndexCount(), c.vertices / 4 * 6);
    }
}

TEST_F(UiGraphicTest, SlicedBordersShrinkAlikeWhenTheRectangleIsTooSmall) {
    // The side borders ask for 200 in a width of 150, so both shrink by 150 / 200. Without top or
    // bottom borders there is a single row, which leaves two quads.
    MeasuredSprite wide{"wide", {0, 0, 300, 100}, {100, 0, 100, 0}};
    auto* image = AddGraphic<Image>({150, 50});
    image->set_sprite(&wide);
    image->set_type(Image::Type::Sliced);
    const VertexHelper& mesh = image->mesh();
    // The corner columns are 75 wide each; the middle column has no room and is left out.
    ASSERT_EQ(mesh.currentVertCount(), 8);
    // Indices 0 and 2 of a quad are opposite corners, so their x values give its left and right
    // edges; 4 and 6 do the same for the second quad.
    EXPECT_FLOAT_EQ(mesh.GetUIVertex(0).position.x, -75);
    EXPECT_FLOAT_EQ(mesh.GetUIVertex(2).position.x, 0);
    EXPECT_FLOAT_EQ(mesh.GetUIVertex(4).position.x, 0);
    EXPECT_FLOAT_EQ(mesh.GetUIVertex(6).position.x, 75);
    // The texture keeps its borders: a third of it at each side.
    EXPECT_NEAR(mesh.GetUIVertex(2).uv0.x, 1.0f / 3, 1e-6f);
}

TEST_F(UiGraphicTest, FillAndTilesCutTheTextureWithTheShape) {
    auto* filled = AddGraphic<Image>({100, 100});
    filled->set_sprite(&plain);
    filled->set_type(Image::Type::Filled);
    filled->set_fillMethod(Image::FillMethod::Horizontal);
    filled->set_fillOrigin(1);  // from the right
    filled->set_fillAmount(0.25f);
    // The rectangle spans -50 to 50, so a quarter kept at the right begins at 25, and the texture
    // begins at 0.75 to match rather than being squeezed.
    EXPECT_FLOAT_EQ(filled->mesh().GetUIVertex(0).position.x, 25);
    EXPECT_FLOAT_EQ(filled->mesh().GetUIVertex(0).uv0.x, 0.75f);
    // Amounts above 1 are clamped when set, not just when the mesh is drawn.
    filled->set_fillAmount(7);
    EXPECT_FLOAT_EQ(filled->fillAmount(), 1);

    auto* tiled = AddGraphic<Image>({250, 100});
    tiled->set_sprite(&plain);
    tiled->set_type(Image::Type::Tiled);
    const VertexHelper& mesh = tiled->mesh();
    // Tiles start at -125, so the third begins at 75 and has 50 left of its 100. Index 10 is that
    // third quad's far corner: 2 * 4 + 2.
    EXPECT_FLOAT_EQ(mesh.GetUIVertex(10).position.x, 125);  // the last tile ends at the edge...
    EXPECT_FLOAT_EQ(mesh.GetUIVertex(10).uv0.x, 0.5f);      // ...showing half of the texture
}

TEST_F(UiGraphicTest, NativeSizeAndPreferredSizeFollowTheSprite) {
    MeasuredSprite big{"big", {0, 0, 256, 128}, {10, 10, 30, 10}};
    // 200 pixels per unit halves the sprite's pixel sizes: 256x128 becomes 128x64.
    big.pixelsPerUnit = 200;
    auto* image = AddGraphic<Image>({10, 10});
    image->set_sprite(&big);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{128, 64}));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 128);
    image->set_type(Image::Type::Sliced);  // a sliced image asks only for its borders
    // The side borders of 10 and 30 pixels add up to 40, halved by the pixels per unit.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 20);

    // A PNG header is enough for a raw image's native size.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x40", 24);
    // The string above is built with an explicit length because it contains zero bytes, which
    // would end a plain C string early.
    Texture2D texture(png);
    auto* raw = AddGraphic<RawImage>({10, 10});
    raw->set_texture(&texture);
    raw->set_uvRect({0, 0, 0.5f, 1});
    // Showing half of the texture's width also halves the native width, while the height stays
    // whole.
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), (Vector2{128, 64}));
    EXPECT_FLOAT_EQ(raw->mesh().GetUIVertex(2).uv0.x, 0.5f);
}

TEST_F(UiGraphicTest, MeshModifiersReworkTheMeshUntilDisabled) {
    auto* image = AddGraphic<Image>({100, 100});
    image->set_color({1, 1, 1, 0.5f});
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->set_effectDistance({4, -4});
    const VertexHelper& mesh = image->mesh();
    // Two triangles as a list, copied: the offset copies first, the originals drawn over them.
    ASSERT_EQ(mesh.currentVertCount(), 12);
    // The quad has become 6 list vertices, so the copy fills 0 to 5 and the original starts at 6.
    // The copy's alpha is half of the original's 0.5.
    UIVertex copy = mesh.GetUIVertex(0), original = mesh.GetUIVertex(6);
    EXPECT_EQ(copy.position, (original.position + Vector3{4, -4}));
    EXPECT_FLOAT_EQ(copy.color.a, 0.25f);
    EXPECT_EQ(original.color, (Color{1, 1, 1, 0.5f}));

    // Disabling must mark the graphic itself, or the mesh would keep the shadow's copies. The next
    // read rebuilds it as the bare quad of 4.
    shadow->set_enabled(false);
    EXPECT_TRUE(image->verticesDirty());
    EXPECT_EQ(image->mesh().currentVertCount(), 4);
    image->set_color({1, 0, 0, 1});
    EXPECT_EQ(image->mesh().GetUIVertex(0).color, (Color{1, 0, 0, 1}));
}

TEST_F(UiGraphicTest, TextIsAGraphicSizedByItsMetric) {
    auto* text = AddGraphic<Text>({300, 50});
    text->set_fontSize(20);
    text->set_text("ab\nc");
    // Three characters make 12 vertices, as the line break has no quad. Index 4 starts the second
    // character, one advance of 10 from the left edge at -150, and two lines of 20 give the height
    // of 40.
    EXPECT_EQ(text->mesh().currentVertCount(), 12);  // a quad per character that advances
    EXPECT_FLOAT_EQ(text->mesh().GetUIVertex(4).position.x, -150 + 10);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 40);
    EXPECT_TRUE(text->raycastTarget());

    // A longer text widens its cell in a row that sizes children by their preferred widths.
    GameObject* row = GameObject::CreateWith<RectTransform>("row");
    static_cast<RectTransform*>(row->transform())->set_sizeDelta({500, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // Without this the only child would be stretched over the row's 500 instead of keeping its
    // preferred width.
    group->set_childForceExpandWidth(false);
    text->transform()->SetParent(row->transform(), false);
    engine.Step();
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, 30);
    // No rebuild is asked for here: changing the text has to mark the row's layout by itself. Six
    // characters advancing 10 each then give 60.
    text->set_text("abcdef");
    engine.Step();
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, 60);
}

}  // namespace
