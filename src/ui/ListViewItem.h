#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

// An entry object of a ListView; reports the size it takes in the list.
class ListViewItem : public platform::Behaviour {
public:
    // The entry it shows; -1 while unbound.
    int Index = -1;

    // Width and height the entry takes.
    virtual platform::Vector2 Size() const = 0;

    platform::RectTransform* RectTransform() {
        if (!rectTransform) rectTransform = static_cast<platform::RectTransform*>(transform());
        return rectTransform.get();
    }

protected:
    platform::Ref<platform::RectTransform> rectTransform;
};
