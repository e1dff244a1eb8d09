#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

// Sends events to the handlers of objects. A handler is a component that
// implements the handler's interface and, if a behaviour, is active and
// enabled. A handler that throws is logged; the others still run.
class ExecuteEvents {
public:
    // Calls `method` on every handler of the object; false when it has none.
    template <class T>
    static bool Execute(GameObject* target, PointerEventData& data, void (T::*method)(PointerEventData&)) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers = Handlers<T>(target);
        for (Ref<Component>& h : handlers) {
            if (!h) continue;
            try {
                (dynamic_cast<T*>(h.get())->*method)(data);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
        return !handlers.empty();
    }

    // The object or the nearest one above it that handles T; null when none does.
    template <class T>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* g = root; g; g = g->parent())
            if (!Handlers<T>(g).empty()) return g;
        return nullptr;
    }

    // Sends to the nearest handler up the hierarchy; answers it, or null.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (T::*method)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<T>(root);
        if (handler) Execute<T>(handler, data, method);
        return handler;
    }

private:
    template <class T>
    static std::vector<Ref<Component>> Handlers(GameObject* go) {
        std::vector<Ref<Component>> out;
        if (go->IsDestroyed()) return out;
        for (const auto& c : go->components()) {
            if (c->IsDestroyed() || !dynamic_cast<T*>(c.get())) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
            out.emplace_back(c.get());
        }
        return out;
    }
};

}  // namespace platform
