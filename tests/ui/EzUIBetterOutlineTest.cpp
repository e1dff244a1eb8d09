/*
 * Compares meshes to check two graphics helpers. The outline must put sixteen shifted, recoloured
 * copies in front of the untouched original in the vertex list, so that the original is drawn last
 * and on top. The raycast-only graphic must give no vertices and still be hit.
 */
#include <cmath>

#include "platform/ui/Image.h"
#include "ui/EzUIBetterOutline.h"
#include "ui/EzUIEmpty4Raycast.h"
#include "WidgetFixture.h"

using namespace platform;

TEST_F(WidgetTest, OutlineDrawsSixteenOffsetCopiesBehindTheMesh) {
    auto* go = UiObject("label");
    auto* image = go->AddComponent<Image>();
    image->set_color({1, 1, 1, 0.5f});
    auto* outline = go->AddComponent<EzUIBetterOutline>();
    outline->set_effectDistance({1, 1});
    outline->set_effectColor({1, 0, 0, 1});
    std::vector<UIVertex> plain;
    {
        // The plain triangles are captured with the outline off, as the reference for both the
        // offsets and the final copy.
        outline->set_enabled(false);
        image->mesh().GetUIVertexStream(plain);
        outline->set_enabled(true);
    }
    const auto& v = image->mesh().vertices();
    size_t n = plain.size();
    ASSERT_EQ(v.size(), n * 17);
    for (size_t copy = 0; copy < 16; ++copy) {
        // Copies lie a sixteenth of a turn apart: copy 4 is at pi / 2, so it moves by (0, 1).
        float a = static_cast<float>(copy) * 3.14159265f / 8;
        const UIVertex& first = v[copy * n];
        EXPECT_NEAR(first.position.x, plain[0].position.x + std::cos(a), 1e-3f) << copy;
        EXPECT_NEAR(first.position.y, plain[0].position.y + std::sin(a), 1e-3f) << copy;
        // The effect's alpha is multiplied by the vertex's own: 1 * 0.5 = 0.5.
        EXPECT_EQ(first.color, (Color{1, 0, 0, 0.5f})) << copy;
    }
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(v[16 * n + i], plain[i]);
}

TEST_F(WidgetTest, RaycastOnlyGraphicDrawsNothing) {
    auto* g = UiObject("catcher")->AddComponent<EzUIEmpty4Raycast>();
    EXPECT_EQ(g->mesh().currentVertCount(), 0);
    EXPECT_TRUE(g->Raycast({0, 0}, nullptr));
}
