/*
 * Compares a card image that can shift its four corners with a plain Image of the same size, which
 * provides the undistorted mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/PresentationFixture.h"
#include "presentation/QoroUIBrokenCardImage.h"

using namespace platform;

namespace {
struct BrokenCardTest : PresentationTest {};
}  // namespace

TEST_F(BrokenCardTest, MovesEachCornerAndItsTexture) {
    Image* plain = NewRect("Plain", nullptr, {200, 100})->gameObject()->AddComponent<Image>();
    auto* card = NewRect("Card", nullptr, {200, 100})->gameObject()->AddComponent<QoroUIBrokenCardImage>();
    // All zero: the plain image.
    EXPECT_EQ(card->mesh().vertices(), plain->mesh().vertices());
    EXPECT_EQ(card->mesh().indices(), plain->mesh().indices());

    // Offsets are fractions of the rectangle's size. For 200 x 100, the third corner moves by
    // (-0.5 * 200, 0.5 * 100) = (-100, 50), while its texture coordinate moves by the bare
    // fraction.
    card->Point4 = {Vector2{0.1f, 0}, Vector2{0, -0.2f}, Vector2{-0.5f, 0.5f}, Vector2{0, 0}};
    // Point4 is a plain field, so writing it does not rebuild the mesh; it has to be marked dirty
    // first.
    card->SetVerticesDirty();
    const auto& moved = card->mesh().vertices();
    const auto& base = plain->mesh().vertices();
    ASSERT_EQ(moved.size(), 4u);
    const Vector3 shift[4] = {{20, 0}, {0, -20}, {-100, 50}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(moved[i].position, base[i].position + shift[i]) << i;
        EXPECT_EQ(moved[i].uv0, base[i].uv0 + card->Point4[i]) << i;
    }

    // Copies carry the corners.
    auto copy = card->Clone();
    EXPECT_EQ(dynamic_cast<QoroUIBrokenCardImage&>(*copy).Point4, card->Point4);
}
