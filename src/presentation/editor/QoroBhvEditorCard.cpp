/*
 * Carries one level entry between its record and a rectangle in the editor. SetData fills the
 * fields, Deal brings the rectangle to the stored place, and GetCardData reads the place back from
 * the rectangle, so a card moved by hand is saved where it lies. SaveDependency has to run before
 * GetCardData for the record to hold the ids of the current links.
 */
#include "presentation/editor/QoroBhvEditorCard.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "presentation/editor/EditorRect.h"
#include "presentation/editor/QoroBhvEditorTable.h"
#include "ui/RemapRef.h"

using platform::Quaternion;

// The father and son lists of the data are not taken over; SaveDependency makes them from the
// links.
void QoroBhvEditorCard::SetData(const QoroGame::CardData& data) {
    id = data.id;
    cardType = data.cardType;
    cardPos = data.cardPos;
    cardRot = data.cardRot;
    positive = data.positive;
    num = data.num;
    colorType = static_cast<QoroGame::ColorType>(data.colorType);
    ranGroup = data.ranGroup;
    bonusNum = data.bonusNum;
    dealOrder = data.dealOrder;
    // Any negative num marks a random number, and GetCardData writes it back as -1, so -5 returns
    // as -1.
    IsRandomNum = num < 0;
    // While this is set, colorType holds just the cast of -1, so the flag has to be asked before
    // the colour is used.
    IsRandomColor = data.colorType == -1;
    if (NumText) NumText->set_text(std::to_string(id));
}

void QoroBhvEditorCard::Deal() {
    gameObject()->SetActive(true);
    platform::RectTransform& rect = EditorRect(*this);
    if (!enginePlaying_) {
        rect.set_anchoredPosition(cardPos);
        rect.set_localRotation(Quaternion::Euler(0, 0, cardRot));
        return;
    }
    rect.set_anchoredPosition({0, 640});
    rect.set_localRotation(Quaternion::Euler(88, 88, cardRot));
    // Cards start a tenth of a second apart: dealOrder 5 waits 0.5 s and, after a flight of 1 s,
    // lands at 1.5 s.
    float delay = static_cast<float>(dealOrder) * 0.1f;
    platform::Tweens::AnchorPos(&rect, cardPos, 1).SetDelay(delay);
    platform::Tweens::LocalRotate(&rect, {0, 0, cardRot}, 1).SetDelay(delay);
}

QoroGame::CardData QoroBhvEditorCard::GetCardData() const {
    const platform::RectTransform& rect = EditorRect(*this);
    QoroGame::CardData d;
    d.id = id;
    d.cardType = cardType;
    d.cardPos = rect.anchoredPosition();
    d.cardRot = EditorZAngle(rect);
    d.positive = positive;
    d.num = IsRandomNum ? -1 : num;
    d.colorType = IsRandomColor ? -1 : static_cast<int>(colorType);
    d.ranGroup = ranGroup;
    d.bonusNum = bonusNum;
    d.dealOrder = dealOrder;
    d.father = father;
    d.son = son;
    return d;
}

void QoroBhvEditorCard::SaveDependency() {
    // The lists are emptied first, since a second save would otherwise add the same ids again.
    father.clear();
    son.clear();
    for (const auto& p : Parents)
        if (p) father.push_back(p->Id());
    for (const auto& c : Childs)
        if (c) son.push_back(c->Id());
}

// Parents, Childs and _obb are not copied: the copy looks up its own box on first use and has no
// links until AddChild makes them.
std::unique_ptr<platform::Component> QoroBhvEditorCard::Clone() const {
    auto c = std::make_unique<QoroBhvEditorCard>();
    c->BG = BG;
    c->ColorText = ColorText;
    c->NumText = NumText;
    c->Table = Table;
    c->Layer = Layer;
    c->id = id;
    c->cardType = cardType;
    c->cardPos = cardPos;
    c->cardRot = cardRot;
    c->positive = positive;
    c->IsRandomNum = IsRandomNum;
    c->num = num;
    c->IsRandomColor = IsRandomColor;
    c->colorType = colorType;
    c->ranGroup = ranGroup;
    c->bonusNum = bonusNum;
    c->dealOrder = dealOrder;
    c->father = father;
    c->son = son;
    return c;
}

// Clone copies these references as they stand, so they still name the source's objects until they
// are remapped.
void QoroBhvEditorCard::RemapReferences(const platform::ReferenceMap& map) {
    RemapRef(BG, map);
    RemapRef(ColorText, map);
    RemapRef(NumText, map);
    RemapRef(Table, map);
}
