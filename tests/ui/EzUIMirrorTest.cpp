/*
 * Checks the mesh that EzUIMirror makes from an Image for simple, sliced and tiled types, and the
 * native size it sets. Simple and sliced meshes are squeezed into one half or quarter of the
 * rectangle and then reflected, while tiled ones keep their positions and have texture coordinates
 * reversed on alternate tiles. The tests change the image, sprite or rectangle and then read the
 * mesh, which reflects those changes. Expected numbers rest on one sprite pixel being one unit,
 * which the sliced and tiled tests assert first.
 */
#include <algorithm>
#include <set>

#include "platform/ui/Image.h"
#include "platform/ui/MeasuredSprite.h"
#include "ui/EzUIMirror.h"
#include "WidgetFixture.h"

using namespace platform;

struct MirrorTest : WidgetTest {
    // These members are built in the order declared, so the object must come before the components
    // and the transform taken from it.
    GameObject* go = UiObject("img");
    RectTransform* rt = static_cast<RectTransform*>(go->transform());
    Image* image = go->AddComponent<Image>();
    EzUIMirror* mirror = go->AddComponent<EzUIMirror>();

    // The distinct x positions in the mesh; duplicates fall away, which leaves the column edges in
    // ascending order.
    std::set<float> Xs() {
        std::set<float> xs;
        for (const UIVertex& v : image->mesh().vertices()) xs.insert(v.position.x);
        return xs;
    }
};

TEST_F(MirrorTest, SimpleImagesShrinkAndMirrorPerMode) {
    struct Case {
        // A quad is 6 stream vertices, so one reflection gives 12 and reflecting on both axes
        // gives 24. Index 6 is therefore the first copy of vertex 0.
        MirrorType type;
        int verts;
        Vector2 firstCopy;  // where the first vertex's first mirror copy lands
    };
    // 100 x 100 centred: the bottom-left corner (-50, -50) stays and reflects to the far side.
    for (Case c : {Case{MirrorType::Horizontal, 12, {50, -50}}, Case{MirrorType::Vertical, 12, {-50, 50}},
                   Case{MirrorType::Quarter, 24, {50, -50}}}) {
        mirror->set_mirrorType(c.type);
        const auto& v = image->mesh().vertices();
        ASSERT_EQ(static_cast<int>(v.size()), c.verts);
        EXPECT_EQ((Vector2{v[0].position.x, v[0].position.y}), (Vector2{-50, -50}));
        EXPECT_EQ((Vector2{v[6].position.x, v[6].position.y}), c.firstCopy);
        for (const UIVertex& u : v) {
            EXPECT_LE(std::fabs(u.position.x), 50);
            EXPECT_LE(std::fabs(u.position.y), 50);
        }
    }
    // The last case, Quarter, is still set: its halves meet at 0.
    EXPECT_EQ(Xs(), (std::set<float>{-50, 0, 50}));
}

TEST_F(MirrorTest, WideSlicedBordersShrinkToFitBeforeHalving) {
    // Without a canvas a sprite pixel is one canvas unit: borders of 100 in a rectangle 150 wide.
    MeasuredSprite sprite("frame", {0, 0, 300, 100}, {100, 0, 100, 0});
    image->set_sprite(&sprite);
    image->set_type(Image::Type::Sliced);
    ASSERT_FLOAT_EQ(image->pixelsPerUnit(), 1);
    rt->set_pivot({0, 0});
    // The two borders need 200 of the 150 available, so both scale by 0.75. The right one then
    // starts at 75 as well, which leaves the centre column no width. Halving gives 0, 37.5 and 75,
    // and reflecting about 75 adds 112.5 and 150.
    rt->set_sizeDelta({150, 100});
    // Borders of 75: the left one ends at 75 and halves to 37.5; flattened centre triangles go.
    EXPECT_EQ(Xs(), (std::set<float>{0, 37.5f, 75, 112.5f, 150}));
    const auto& v = image->mesh().vertices();
    EXPECT_EQ(v.size() % 6, 0u);
    // Walks whole triangles and rejects those with two corners in one place, since the flat cells
    // must be dropped and not just hidden.
    for (size_t i = 0; i < v.size(); i += 3)
        EXPECT_FALSE(v[i].position == v[i + 1].position || v[i + 1].position == v[i + 2].position ||
                     v[i].position == v[i + 2].position)
            << i;
}

TEST_F(MirrorTest, TiledImagesFlipEveryOtherTile) {
    MeasuredSprite sprite("tile", {0, 0, 100, 100});
    image->set_sprite(&sprite);
    image->set_type(Image::Type::Tiled);
    ASSERT_FLOAT_EQ(image->pixelsPerUnit(), 1);
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({300, 100});
    std::vector<UIVertex> stream;
    image->mesh().GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 18u);  // three tiles, positions unchanged
    int flipped = 0;
    for (size_t t = 0; t < stream.size(); t += 3) {
        float minX = std::min({stream[t].position.x, stream[t + 1].position.x, stream[t + 2].position.x});
        // Rounds to the nearest tile so that a small float error cannot pick the one before:
        // 99.999 gives floor(1.49999) = 1.
        int tileIndex = static_cast<int>(std::floor(minX / 100 + 0.5f));
        bool odd = tileIndex % 2 == 1;
        for (int k = 0; k < 3; ++k) {
            const UIVertex& v = stream[t + k];
            float across = v.position.x / 100 - tileIndex;  // 0..1 over the tile
            // In the middle tile the vertex at x = 100 has across 0 and so must sample u = 1.
            EXPECT_NEAR(v.uv0.x, odd ? 1 - across : across, 1e-4f) << t;
        }
        flipped += odd;
    }
    EXPECT_EQ(flipped, 2);  // the two triangles of the middle tile
}

TEST_F(MirrorTest, NativeSizeDoublesAlongTheMirroredAxes) {
    MeasuredSprite sprite("icon", {0, 0, 40, 30});
    image->set_sprite(&sprite);
    float ppu = image->pixelsPerUnit();
    // Stretched anchors would make sizeDelta an offset from the parent's size, so SetNativeSize
    // has to bring them together before the size can hold.
    rt->set_anchorMax({1, 1});
    mirror->set_mirrorType(MirrorType::Quarter);
    mirror->SetNativeSize();
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    // Quarter mirrors both axes, so 40 x 30 pixels become 80 x 60 before dividing by the pixels
    // per unit.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{80 / ppu, 60 / ppu}));
    EXPECT_TRUE(image->verticesDirty());
}
