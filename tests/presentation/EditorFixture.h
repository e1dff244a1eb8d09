/*
 * Builds the scene that the level editor tests share and gives them helpers to deal levels, place
 * cards by hand and search the captured log. SetUp creates the table and the templates next to it
 * under one root. The table has no layers until a deal creates them, so the helpers that place
 * cards and slots need a deal first. Time moves in fixed steps of 0.1 s when a test steps the
 * engine. The raw pointers to scene objects are for use only until TearDown resets the engine.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "presentation/editor/QoroBhvEditorTable.h"
#include "presentation/editor/QoroBhvEditorTableLock.h"

// An editing scene: a canvas holding the table and, beside it, the templates
// the table finds by name. Cards are 100 x 140.
struct EditorTest : ::testing::Test {
    // Keeps errors and exceptions apart from the rest, so a test can demand that errors is empty;
    // everything else goes into lines.
    struct Capture : ILogger {
        std::vector<std::string> errors, lines;
        void Log(const std::string& m, const std::string&, LogType t) override {
            (t == LogType::Error || t == LogType::Exception ? errors : lines).push_back(m);
        }
        void Release() override {}
    };

    // Must stay above engine: members are initialized in order, and below it the nullptr here
    // would wipe the value that engine's initializer stores. The engine owns the clock.
    platform::SteppedClock* clock = nullptr;
    std::unique_ptr<platform::Engine> engine = [this] {
        platform::Screen::Reset();
        auto c = std::make_unique<platform::SteppedClock>(0.1);
        clock = c.get();
        return std::make_unique<platform::Engine>(std::move(c));
    }();
    Capture log;
    platform::GameObject* root = nullptr;
    QoroBhvEditorTable* table = nullptr;
    std::unique_ptr<platform::TextAsset> asset;

    // An unchecked cast, valid for objects created with a RectTransform, as NewRect does.
    static platform::RectTransform* Rect(platform::GameObject* go) {
        return static_cast<platform::RectTransform*>(go->transform());
    }
    static platform::GameObject* NewRect(const std::string& name, platform::GameObject* parent,
                                         platform::Vector2 size = {100, 100}) {
        auto* go = platform::GameObject::CreateWith<platform::RectTransform>(name, parent->transform());
        Rect(go)->set_sizeDelta(size);
        return go;
    }

    void SetUp() override {
        EzDebug::SetLogger(&log);
        root = platform::GameObject::CreateWith<platform::RectTransform>("Editor");
        root->AddComponent<platform::Canvas>();
        table = NewRect("Table", root)->AddComponent<QoroBhvEditorTable>();

        auto* card = NewRect("CardPrefab", root, {100, 140});
        card->AddComponent<OBB>();
        auto* num = NewRect("Num", card)->AddComponent<platform::Text>();
        card->AddComponent<QoroBhvEditorCard>()->NumText = num;
        // Templates are inactive, and so are fresh copies of them until someone activates them.
        card->SetActive(false);

        auto* slot = NewRect("SuperSkillCardPrefab", root, {100, 140});
        slot->AddComponent<OBB>();
        slot->AddComponent<QoroBhvEditorSuperSkillCard>();
        slot->SetActive(false);

        NewRect("Layer", root)->AddComponent<platform::Canvas>();
        NewRect("Empty", root);

        auto* lock = NewRect("LockPrefab", root);
        auto* grid = NewRect("Grid", lock);
        auto* layout = grid->AddComponent<platform::GridLayoutGroup>();
        layout->set_cellSize({40, 30});
        layout->set_spacing({0, 5});
        auto* condition = NewRect("Condition", grid);
        auto* icon = condition->AddComponent<QoroBhvEditorTableLockCondition>();
        icon->Num = NewRect("Num", condition)->AddComponent<platform::Image>();
        icon->SmallColor = NewRect("SmallColor", condition)->AddComponent<platform::Image>();
        icon->Color = NewRect("Color", condition)->AddComponent<platform::Image>();
        condition->SetActive(false);
        lock->AddComponent<QoroBhvEditorTableLock>()->ConditionPrefab = icon;
        lock->SetActive(false);
    }
    void TearDown() override {
        // The engine goes first, while log can still take messages from the teardown; the logger
        // is then unset before log itself is destroyed.
        engine.reset();
        EzDebug::SetLogger(nullptr);
        platform::Tweens::Reset();
        QoroBhvEditorCard::ResetForTests();
        platform::Screen::Reset();
    }

    // A file that can't be opened gives an empty string and no error here.
    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(QORO_FIXTURES_DIR "/presentation/") + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void DealJson(const std::string& json) {
        // The fixture keeps the asset alive, since the table is handed a plain pointer; a new deal
        // replaces the old asset.
        asset = std::make_unique<platform::TextAsset>(json);
        table->LevelDataAsset = asset.get();
        table->Deal();
    }
    // Deals a level without cards, for tests that place the cards themselves.
    void DealEmpty() { DealJson("{}"); }

    // A card placed by hand `depth` layers below the top layer.
    QoroBhvEditorCard* Place(int depth, platform::Vector2 pos, float rot = 0) {
        // The list runs from the bottom up: index 14 is Layer_0, so depth 3 picks index 11,
        // Layer_3. at() throws for a depth outside 0 to 14, and also before a deal, when the list
        // is empty.
        auto* card = platform::Instantiate(table->CardPrefab.get(), table->LayerList.at(14 - depth).get());
        card->SetActive(true);
        Rect(card)->set_anchoredPosition(pos);
        Rect(card)->set_localRotation(platform::Quaternion::Euler(0, 0, rot));
        return card->GetComponent<QoroBhvEditorCard>();
    }
    QoroBhvEditorSuperSkillCard* PlaceSlot(int depth, platform::Vector2 pos) {
        auto* slot = platform::Instantiate(table->SuperSkillCardPrefab.get(),
                                           table->SuperCardLayerList.at(14 - depth).get());
        slot->SetActive(true);
        Rect(slot)->set_anchoredPosition(pos);
        return slot->GetComponent<QoroBhvEditorSuperSkillCard>();
    }
    // The layer a card sits in, as "Layer_<n>".
    static std::string LayerOf(const QoroBhvEditorCard* card) { return card->gameObject()->parent()->name(); }
    bool Logged(const std::string& error) const {
        for (const auto& e : log.errors)
            if (e.find(error) != std::string::npos) return true;
        return false;
    }
};
