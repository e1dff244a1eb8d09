/*
 * Queues speech bubbles per target and shows them in turn. ShowDialog clones the template, queues
 * the clone and starts it if the target has nothing on show; each bubble is given NextStep as its
 * callback, which brings on the next. Both maps are keyed by the target's instance id, so targets
 * do not hold each other up.
 */
#include "ui/ViewDialog.h"

#include "framework/CachedClone.h"
#include "framework/EzDebug.h"
#include "ui/RemapRef.h"

using namespace platform;

// Template references are made when the object wakes.

void ViewDialog::ShowDialog(Transform* target, const std::string& content, float duration, float deltaX,
                            float deltaY, float deltaZ) {
    if (!target || !_dialogItem) {
        EzDebug::LogError("ViewDialog: no target or no bubble template");
        return;
    }
    int64_t key = target->GetInstanceID();
    auto& queue = _dialogDic[key];
    DialogItem* item = CachedClone::Clone(_dialogItem.get());
    if (!item) return;
    item->Init(key, duration, content, target, deltaX, deltaY, deltaZ, [this](int64_t k) { NextStep(k); });
    queue.emplace_back(item);
    // Only an idle target is started here; otherwise the bubble waits for the callback of the
    // shown one. Two calls in a row show the first bubble and leave PendingCount at 1.
    auto shown = _showDic.find(key);
    if (shown == _showDic.end() || !shown->second) NextStep(key);
}

void ViewDialog::NextStep(int64_t key) {
    // Cleared first, so that an empty queue leaves the target idle and the next ShowDialog starts
    // at once.
    _showDic[key] = nullptr;
    auto it = _dialogDic.find(key);
    if (it == _dialogDic.end()) return;
    auto& queue = it->second;
    while (!queue.empty()) {
        DialogItem* next = queue.front().get();
        queue.pop_front();
        if (!next) continue;  // destroyed with its scene
        _showDic[key] = next;
        next->Show();
        return;
    }
}

void ViewDialog::Drop(int64_t key) {
    auto it = _dialogDic.find(key);
    if (it == _dialogDic.end()) return;
    // Dropped bubbles were never shown; back to the pool rather than left lying about.
    for (auto& item : it->second)
        if (item) item->Destroy();
    it->second.clear();
}

void ViewDialog::ClearDialog(Transform* target) {
    if (target) Drop(target->GetInstanceID());
}

void ViewDialog::DestroyDialog(Transform* target) {
    if (!target) return;
    int64_t key = target->GetInstanceID();
    auto shown = _showDic.find(key);
    if (shown != _showDic.end() && shown->second) {
        shown->second->Destroy();
        // Cleared by hand: a bubble still set here would make ShowDialog queue behind it.
        shown->second = nullptr;
    }
    Drop(key);
}

DialogItem* ViewDialog::Shown(Transform* target) const {
    if (!target) return nullptr;
    auto it = _showDic.find(target->GetInstanceID());
    return it == _showDic.end() ? nullptr : it->second.get();
}

size_t ViewDialog::PendingCount(Transform* target) const {
    if (!target) return 0;
    auto it = _dialogDic.find(target->GetInstanceID());
    return it == _dialogDic.end() ? 0 : it->second.size();
}

std::unique_ptr<Component> ViewDialog::Clone() const {
    auto c = std::make_unique<ViewDialog>();
    // Only the template is copied; queued and shown bubbles stay with the original.
    c->_dialogItem = _dialogItem;
    return c;
}

void ViewDialog::RemapReferences(const ReferenceMap& map) { RemapRef(_dialogItem, map); }
