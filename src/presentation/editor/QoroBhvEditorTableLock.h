#pragma once
#include <memory>
#include <optional>

#include "game/level/TableLockData.h"
#include "platform/ui/RectTransform.h"
#include "presentation/editor/QoroBhvEditorTableLockCondition.h"

// A lock of the level editor: where it sits, its extent, and one icon per
// unlock condition in its condition grid.
class QoroBhvEditorTableLock : public platform::Behaviour {
  public:
    platform::Vector2 Range;
    // The template of one condition icon, kept inactive inside the grid.
    platform::Ref<QoroBhvEditorTableLockCondition> ConditionPrefab;

    platform::RectTransform* Rect() const { return dynamic_cast<platform::RectTransform*>(transform()); }

    void OnCreate(const QoroGame::TableLockData& lockData);
    // None when the lock has no condition icon left.
    std::optional<QoroGame::TableLockData> Save() const;

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
