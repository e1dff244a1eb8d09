/*
 * Keeps a super-skill slot's record entry and its scene object in step. SetData has to come before
 * Deal, which applies the stored position and rotation to the rect; SaveLocation reads them back.
 * SaveDependency turns the linked cards into id lists, so those cards need their final ids by
 * then.
 */
#include "presentation/editor/QoroBhvEditorSuperSkillCard.h"

#include "platform/engine/GameObject.h"
#include "presentation/editor/EditorRect.h"
#include "presentation/editor/QoroBhvEditorCard.h"
#include "presentation/editor/QoroBhvEditorTable.h"
#include "ui/RemapRef.h"

void QoroBhvEditorSuperSkillCard::Deal() {
    gameObject()->SetActive(true);
    platform::RectTransform& rect = EditorRect(*this);
    rect.set_anchoredPosition(CardData.Pos);
    rect.set_localRotation(platform::Quaternion::Euler(0, 0, CardData.Rot));
}

void QoroBhvEditorSuperSkillCard::SaveLocation() {
    const platform::RectTransform& rect = EditorRect(*this);
    CardData.Pos = rect.anchoredPosition();
    CardData.Rot = EditorZAngle(rect);
}

void QoroBhvEditorSuperSkillCard::SaveDependency() {
    CardData.CardParents.clear();
    CardData.SkillParents.clear();
    CardData.CardChilds.clear();
    CardData.SkillChilds.clear();
    // The concrete type decides the list: table cards and slots are numbered separately, so id 3
    // can exist in both and a mixed list would be ambiguous.
    auto sort = [](const auto& cards, std::vector<int>& tableIds, std::vector<int>& slotIds) {
        for (const auto& c : cards) {
            if (dynamic_cast<const QoroBhvEditorCard*>(c.get()))
                tableIds.push_back(c->Id());
            else if (dynamic_cast<const QoroBhvEditorSuperSkillCard*>(c.get()))
                slotIds.push_back(c->Id());
        }
    };
    sort(Parents, CardData.CardParents, CardData.SkillParents);
    sort(Childs, CardData.CardChilds, CardData.SkillChilds);
}

std::unique_ptr<platform::Component> QoroBhvEditorSuperSkillCard::Clone() const {
    auto c = std::make_unique<QoroBhvEditorSuperSkillCard>();
    c->Table = Table;
    c->CardData = CardData;
    c->Layer = Layer;
    return c;
}

// Clone copies the Table reference unchanged; this step then passes it through the map.
void QoroBhvEditorSuperSkillCard::RemapReferences(const platform::ReferenceMap& map) {
    RemapRef(Table, map);
}
