#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/DialogItem.h"

// Speech bubbles for targets: each target shows its bubbles one at a time, in
// the order asked for; the next appears as soon as the last one's time is up.
class ViewDialog : public platform::Behaviour {
public:
    platform::Ref<DialogItem> _dialogItem;

    void ShowDialog(platform::Transform* target, const std::string& content, float duration, float deltaX = 0,
                    float deltaY = 0, float deltaZ = 0);
    // Drops the target's waiting bubbles; the one shown stays.
    void ClearDialog(platform::Transform* target);
    // Removes the shown bubble at once and drops the waiting ones.
    void DestroyDialog(platform::Transform* target);

    DialogItem* Shown(platform::Transform* target) const;
    size_t PendingCount(platform::Transform* target) const;

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void NextStep(int64_t key);
    void Drop(int64_t key);

    std::map<int64_t, std::deque<platform::Ref<DialogItem>>> _dialogDic;
    std::map<int64_t, platform::Ref<DialogItem>> _showDic;
};
