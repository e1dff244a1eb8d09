#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "presentation/editor/QoroBhvEditorCard.h"

// A card pool of the level editor: faces placed on some of its cards.
class QoroBhvEditorCardPool : public platform::Behaviour {
  public:
    std::vector<int> Content;  // card pattern codes
    std::vector<platform::Ref<QoroBhvEditorCard>> Cards;
};
