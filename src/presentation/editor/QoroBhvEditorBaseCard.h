#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "presentation/editor/OBB.h"

// A card placed in the level editor, with the cards that directly cover it
// and those it directly covers, as found from the geometry on save.
class QoroBhvEditorBaseCard : public platform::Behaviour {
  public:
    std::vector<platform::Ref<QoroBhvEditorBaseCard>> Parents;
    std::vector<platform::Ref<QoroBhvEditorBaseCard>> Childs;

    virtual int Id() const { return 0; }
    // Writes the covering lists into the card's own level values.
    virtual void SaveDependency() {}

    // The card's box, taken from its object on first use. Throws when the
    // object has none: a card template without a box is broken.
    OBB& Obb();
    bool IsCross(QoroBhvEditorBaseCard& other) { return Obb().Overlaps(other.Obb()); }
    void Clear();
    void AddChild(QoroBhvEditorBaseCard* child);
    // Covers `card`, directly or through covered cards.
    bool IsParent(const QoroBhvEditorBaseCard* card) const;

  protected:
    platform::Ref<OBB> _obb;
};
