/*
 * Reuses instances of a template object instead of instantiating one for each request. The static
 * entry points resolve the object they get to its template through TemplateOf; CloneSelf then
 * takes clones from the template's _unUsed list and Remove puts them back. spare_ is true on a
 * clone while it sits in that list, and handout_ tells one use of a clone from the next. The list
 * comes into being in Awake when initSize is positive, or else in the first CloneSelf; before
 * that, Reserve adds no clones.
 */
#include "framework/CachedClone.h"

#include <algorithm>

#include "framework/EzDebug.h"
#include "framework/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Instantiate.h"

std::unique_ptr<platform::Component> CachedClone::Clone() const {
    auto copy = std::make_unique<CachedClone>();
    copy->initSize = initSize;
    return copy;
}

void CachedClone::Awake() {
    if (initSize <= 0) return;
    // The size is taken out and zeroed before Reserve instantiates this same object, so that
    // neither the copies nor another Awake reserve again.
    int size = initSize;
    initSize = 0;
    _unUsed.emplace();
    Reserve(size);
}

CachedClone* CachedClone::TemplateOf(platform::GameObject* go) {
    if (!go || go->IsDestroyed()) return nullptr;
    auto* cc = go->GetComponent<CachedClone>();
    if (!cc) return go->AddComponent<CachedClone>();
    // The flag decides, not the pointer: the pointer of a clone turns null once its template is
    // gone, and such a clone must not pass for a template.
    if (!cc->isClone_) return cc;
    CachedClone* from = cc->_cloneFrom.get();
    if (!from) EzDebug::LogError("CachedClone {0}: its template is gone", go->name());
    return from;
}

CachedClone* CachedClone::MakeClone(bool active) {
    platform::GameObject* go = platform::Instantiate(gameObject(), transform()->parent());
    auto* copy = go->GetComponent<CachedClone>();
    copy->initSize = 0;  // a template that never woke must not make its clones reserve
    copy->isClone_ = true;
    copy->_cloneFrom = this;
    go->SetActive(active);
    return copy;
}

void CachedClone::Reserve(platform::GameObject* go, int reserveSize) {
    if (CachedClone* t = TemplateOf(go)) t->Reserve(reserveSize);
}

void CachedClone::Reserve(int reserveSize) {
    // The number is added to what is there, not topped up to: Reserve(3) with two spares leaves
    // five.
    if (_unUsed && reserveSize > 0)
        for (int i = 0; i < reserveSize; ++i) {
            CachedClone* copy = MakeClone(false);
            copy->spare_ = true;
            _unUsed->push_back(copy);
        }
    gameObject()->SetActive(false);
}

platform::GameObject* CachedClone::CloneObj(platform::GameObject* go) {
    CachedClone* copy = CloneFromObj(go);
    return copy ? copy->gameObject() : nullptr;
}

CachedClone* CachedClone::CloneFromObj(platform::GameObject* go) {
    CachedClone* t = TemplateOf(go);
    return t ? t->CloneSelf() : nullptr;
}

CachedClone* CachedClone::CloneSelf() {
    if (!_unUsed) _unUsed.emplace();
    CachedClone* copy = nullptr;
    // Entries whose clone was destroyed meanwhile are dropped on the way, so the loop ends with a
    // live clone or an empty list.
    while (!copy && !_unUsed->empty()) {
        copy = _unUsed->back().get();  // null when destroyed from outside
        _unUsed->pop_back();
    }
    if (copy) {
        copy->spare_ = false;
        copy->gameObject()->SetActive(true);
    } else {
        copy = MakeClone(true);
    }
    // Counted for new and reused clones alike, so a pending DelayRemove can see that its use of
    // the clone is over.
    ++copy->handout_;
    return copy;
}

void CachedClone::Remove(CachedClone* copy, bool bDel) {
    if (!copy || copy->IsDestroyed() || copy->_cloneFrom.get() != this) return;
    if (copy->spare_) {
        if (!bDel) return;
        // spare_ is set only on clones in the list, so _unUsed has a value here. The entry goes
        // first, so that CloneSelf cannot hand out a destroyed clone.
        std::erase_if(*_unUsed, [copy](const platform::Ref<CachedClone>& r) { return r.get() == copy; });
        copy->spare_ = false;
        platform::Destroy(copy->gameObject());
        return;
    }
    copy->gameObject()->SetActive(false);
    if (bDel || !_unUsed) {
        platform::Destroy(copy->gameObject());
        return;
    }
    // The user may have moved the clone elsewhere; it goes back beside the template, where
    // MakeClone puts new ones.
    copy->transform()->SetParent(transform()->parent());
    copy->spare_ = true;
    _unUsed->push_back(copy);
}

void CachedClone::RemoveClone(platform::GameObject* go, bool bDel) {
    if (!go || go->IsDestroyed()) return;
    if (auto* cc = go->GetComponent<CachedClone>()) cc->RemoveCloneSelf(bDel);
}

void CachedClone::RemoveCloneSelf(bool bDel) {
    if (!isClone_ || IsDestroyed()) return;
    if (CachedClone* from = _cloneFrom.get()) {
        from->Remove(this, bDel);
        return;
    }
    // Nothing to return to.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

void CachedClone::DelayRemoveClone(platform::GameObject* go, float delay) {
    if (!go || go->IsDestroyed()) return;
    auto* cc = go->GetComponent<CachedClone>();
    if (!cc || !cc->isClone_) return;
    if (CachedClone* from = cc->_cloneFrom.get()) from->DelayRemove(cc, delay);
}

void CachedClone::DelayRemove(CachedClone* copy, float delay) {
    if (!copy || copy->IsDestroyed() || copy->_cloneFrom.get() != this) return;
    platform::Ref<CachedClone> ref(copy);
    // If the clone is returned early and handed out again, this holds 1 while the clone says 2,
    // and the routine leaves the new user's clone alone.
    uint32_t handout = copy->handout_;
    // The routine belongs to this template, so it ends with it.
    StartCoroutine(Utils::DelayAction(
        delay,
        [this, ref, handout] {
            CachedClone* c = ref.get();
            if (c && !c->spare_ && c->handout_ == handout) Remove(c, false);
        },
        true));
}

void CachedClone::DestroyAllClones() {
    if (!_unUsed) return;
    for (auto& ref : *_unUsed)
        if (CachedClone* c = ref.get()) {
            c->spare_ = false;
            platform::Destroy(c->gameObject());
        }
    // The list stays, emptied, so clones still in use can come back as spares.
    _unUsed->clear();
}
