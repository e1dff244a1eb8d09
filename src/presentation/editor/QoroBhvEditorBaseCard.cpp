/*
 * Keeps the links of the covering graph and searches them. AddChild writes both ends of a link,
 * but Clear empties just this card's lists, so links to it stay in the other cards until they are
 * cleared too.
 */
#include "presentation/editor/QoroBhvEditorBaseCard.h"

#include <stdexcept>
#include <unordered_set>

#include "platform/engine/GameObject.h"

OBB& QoroBhvEditorBaseCard::Obb() {
    if (!_obb) _obb = GetComponent<OBB>();
    if (!_obb) throw std::logic_error("editor card " + name() + " has no OBB");
    return *_obb;
}

void QoroBhvEditorBaseCard::Clear() {
    Parents.clear();
    Childs.clear();
}

// Duplicates are not filtered: adding the same child twice lists it twice on both sides.
void QoroBhvEditorBaseCard::AddChild(QoroBhvEditorBaseCard* child) {
    Childs.emplace_back(child);
    child->Parents.emplace_back(this);
}

bool QoroBhvEditorBaseCard::IsParent(const QoroBhvEditorBaseCard* card) const {
    // The covering graph shares cards between chains; each is searched once.
    std::unordered_set<const QoroBhvEditorBaseCard*> seen;
    std::vector<const QoroBhvEditorBaseCard*> stack{this};
    while (!stack.empty()) {
        const QoroBhvEditorBaseCard* at = stack.back();
        stack.pop_back();
        for (const auto& c : at->Childs) {
            const QoroBhvEditorBaseCard* child = c.get();
            if (!child) continue;
            if (child == card) return true;
            // insert reports whether the child is new, which also ends the search should the links
            // form a circle.
            if (seen.insert(child).second) stack.push_back(child);
        }
    }
    return false;
}
