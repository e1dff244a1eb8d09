/*
 * Checks the lock's condition icons on their own and then a whole lock through creation, saving
 * and the hiding of icons. A condition is an int code that selects which of three images show and
 * with which sprites. The lock turns its list of codes into one icon per code, and saving reads
 * the codes back from the icons still active.
 */
#include <string>
#include <vector>

#include "presentation/EditorFixture.h"

namespace {

struct Shown {
    std::string num, smallColor, color;  // sprite of each icon shown; empty when hidden
};

// Hidden gives an empty string and shown without a sprite gives "?", so the two can't be confused.
std::string SpriteIfShown(platform::Image* image) {
    if (!image->gameObject()->activeSelf()) return "";
    return image->sprite() ? image->sprite()->name() : "?";
}

TEST_F(EditorTest, ConditionIconsShowThePatternCode) {
    auto* lockPrefab = root->transform()->Find("LockPrefab")->gameObject();
    // true includes inactive objects; the template and its icon are inactive and wouldn't be found
    // otherwise.
    auto* icon = lockPrefab->GetComponentInChildren<QoroBhvEditorTableLockCondition>(true);
    struct Case {
        int number;
        Shown shown;
    };
    // Up to 51 the rows fit blocks of 13: 51 = 3 * 13 + 12 gives number 12 and the fourth block's
    // sprite, play_lock_h4. From 52 on the small image is gone, but the blocks go on: 70 = 5 * 13
    // + 5 gives number 5.
    const Case cases[] = {
        {0, {"card_number_b0", "play_lock_h1", ""}},
        {13, {"card_number_r0", "play_lock_h2", ""}},
        {51, {"card_number_r12", "play_lock_h4", ""}},
        {52, {"card_number_w0", "", ""}},
        {70, {"card_number_r5", "", ""}},
        {90, {"card_number_b12", "", ""}},
        {93, {"", "", "play_lock_h3"}},
        {95, {"", "", "play_lock_f1"}},
        {96, {"", "", "play_lock_f2"}},
    };
    for (const Case& c : cases) {
        icon->SmallColor->gameObject()->SetActive(false);  // codes above 90 leave it as it was
        icon->Number = c.number;
        icon->Show();
        EXPECT_EQ(SpriteIfShown(icon->Num.get()), c.shown.num) << c.number;
        EXPECT_EQ(SpriteIfShown(icon->SmallColor.get()), c.shown.smallColor) << c.number;
        EXPECT_EQ(SpriteIfShown(icon->Color.get()), c.shown.color) << c.number;
    }
}

TEST_F(EditorTest, LockKeepsItsConditionsInIconOrder) {
    DealEmpty();
    auto* go = platform::Instantiate(table->LockPrefab.get(), table->transform());
    go->SetActive(true);
    auto* lock = go->GetComponent<QoroBhvEditorTableLock>();
    QoroGame::TableLockData data;
    data.Pos = {12, -30};
    data.LockRange = {-80, 80};
    data.UnlockCondition = {95, 13, 60};
    lock->OnCreate(data);

    auto icons = go->GetComponentsInChildren<QoroBhvEditorTableLockCondition>();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[1]->Num->sprite()->name(), "card_number_r0");
    EXPECT_EQ(icons[0]->gameObject()->parent()->name(), "Grid");
    EXPECT_NE(icons[0]->Num.get(), lock->ConditionPrefab->Num.get());  // each icon has its own images
    // Three cells of 30 and two gaps of 5 make 100.
    EXPECT_EQ(Rect(icons[0]->gameObject()->parent())->sizeDelta().y, 30 * 3 + 5 * 2);

    auto saved = lock->Save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Pos, platform::Vector2(12, -30));
    EXPECT_EQ(saved->LockRange, platform::Vector2(-80, 80));
    EXPECT_EQ(saved->UnlockCondition, (std::vector<int>{95, 13, 60}));

    icons[1]->gameObject()->SetActive(false);
    EXPECT_EQ(lock->Save()->UnlockCondition, (std::vector<int>{95, 60}));
    icons[0]->gameObject()->SetActive(false);
    icons[2]->gameObject()->SetActive(false);
    // With all icons hidden there is no condition left, and Save gives no lock.
    EXPECT_FALSE(lock->Save());
}

}  // namespace
