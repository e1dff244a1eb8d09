#pragma once
#include <memory>
#include <vector>

#include "game/deck/CardPattern.h"
#include "game/level/CardData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/editor/QoroBhvEditorBaseCard.h"

class QoroBhvEditorTable;

// A table card of the level editor: the level values of one card entry,
// placed where the designer moves it.
class QoroBhvEditorCard : public QoroBhvEditorBaseCard {
  public:
    // Display references of the template; only NumText is written.
    platform::Ref<platform::Image> BG;
    platform::Ref<platform::Text> ColorText;
    platform::Ref<platform::Text> NumText;
    platform::Ref<QoroBhvEditorTable> Table;
    int Layer = 0;

    int id = 0;
    QoroGame::CardType cardType = QoroGame::CardType::Normal;
    platform::Vector2 cardPos;
    float cardRot = 0;
    bool positive = false;
    bool IsRandomNum = false;
    int num = 0;
    bool IsRandomColor = false;
    QoroGame::ColorType colorType = QoroGame::ColorType::Spade;
    int ranGroup = 0;
    int bonusNum = 0;
    int dealOrder = 0;
    std::vector<int> father;
    std::vector<int> son;

    int Id() const override { return id; }
    void SaveDependency() override;

    void SetData(const QoroGame::CardData& data);
    // Shows the card at its place; while the engine plays it flies there.
    void Deal();
    QoroGame::CardData GetCardData() const;

    // Whether the engine is in play mode rather than edit mode; the headless
    // editor starts in edit mode.
    static bool EnginePlaying() { return enginePlaying_; }
    static void SetEnginePlaying(bool playing) { enginePlaying_ = playing; }
    static void ResetForTests() { enginePlaying_ = false; }

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

  private:
    static inline bool enginePlaying_ = false;
};
