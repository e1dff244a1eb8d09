#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "presentation/editor/QoroBhvEditorCard.h"

// A bomb pool of the level editor: `Count` of its cards become bombs.
class QoroBhvEditorBombPool : public platform::Behaviour {
  public:
    int Turns = 0;
    int Count = 0;
    std::vector<platform::Ref<QoroBhvEditorCard>> Cards;
};
