#pragma once
#include <memory>

#include "game/level/SuperSkillCardData.h"
#include "presentation/editor/QoroBhvEditorBaseCard.h"

class QoroBhvEditorTable;

// A super-skill slot of the level editor; its entry is updated in place on save.
class QoroBhvEditorSuperSkillCard : public QoroBhvEditorBaseCard {
  public:
    platform::Ref<QoroBhvEditorTable> Table;
    QoroGame::SuperSkillCardData CardData;
    int Layer = 0;  // display only

    int Id() const override { return CardData.Id; }
    // Covering table cards and slots go to separate lists of the entry.
    void SaveDependency() override;

    void SetData(const QoroGame::SuperSkillCardData& data) { CardData = data; }
    void Deal();
    void SaveLocation();

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
