#pragma once
#include <vector>

#include "game/cards/CardType.h"
#include "platform/engine/Behaviour.h"
#include "presentation/editor/QoroBhvEditorCard.h"

// A change pool of the level editor: `Count` of its cards become change cards.
class QoroBhvEditorChangePool : public platform::Behaviour {
  public:
    int Count = 0;
    QoroGame::ChangeCardType ChangeType = QoroGame::ChangeCardType::Up;
    std::vector<platform::Ref<QoroBhvEditorCard>> Cards;
};
