/*
 * Builds a lock from its record entry and reads it back. OnCreate places the lock, stores its
 * range and makes one icon per condition code beside the template; Save collects the codes from
 * the icons under the lock, so the icons themselves are the list of conditions.
 */
#include "presentation/editor/QoroBhvEditorTableLock.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/GridLayoutGroup.h"
#include "presentation/editor/EditorRect.h"
#include "ui/RemapRef.h"

void QoroBhvEditorTableLock::OnCreate(const QoroGame::TableLockData& lockData) {
    EditorRect(*this).set_anchoredPosition(lockData.Pos);
    Range = lockData.LockRange;
    if (!ConditionPrefab) return;
    platform::Transform* grid = ConditionPrefab->transform()->parent();
    for (int code : lockData.UnlockCondition) {
        platform::GameObject* go = platform::Instantiate(ConditionPrefab->gameObject(), grid);
        // The template is kept inactive, so its copy has to be switched on.
        go->SetActive(true);
        auto* condition = go->GetComponent<QoroBhvEditorTableLockCondition>();
        // The code is set first because Show picks its sprites from Number.
        condition->Number = code;
        condition->Show();
    }
    // The grid is as tall as its column of icons.
    auto* layout = grid ? grid->GetComponent<platform::GridLayoutGroup>() : nullptr;
    auto* gridRect = dynamic_cast<platform::RectTransform*>(grid);
    if (!layout || !gridRect) return;
    // n icons have n - 1 gaps: three cells of 40 with a spacing of 5 give 3 * 40 + 2 * 5 = 130.
    // With no conditions the sum is minus one spacing, which the clamp below turns into 0.
    auto n = static_cast<float>(lockData.UnlockCondition.size());
    float height = layout->cellSize().y * n + layout->spacing().y * (n - 1);
    gridRect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height > 0 ? height : 0);
}

std::optional<QoroGame::TableLockData> QoroBhvEditorTableLock::Save() const {
    auto icons = gameObject()->GetComponentsInChildren<QoroBhvEditorTableLockCondition>();
    if (icons.empty()) return std::nullopt;
    QoroGame::TableLockData data;
    data.Pos = EditorRect(*this).anchoredPosition();
    data.LockRange = Range;
    for (const auto* icon : icons) data.UnlockCondition.push_back(icon->Number);
    return data;
}

std::unique_ptr<platform::Component> QoroBhvEditorTableLock::Clone() const {
    auto c = std::make_unique<QoroBhvEditorTableLock>();
    c->Range = Range;
    c->ConditionPrefab = ConditionPrefab;
    return c;
}

void QoroBhvEditorTableLock::RemapReferences(const platform::ReferenceMap& map) {
    RemapRef(ConditionPrefab, map);
}
