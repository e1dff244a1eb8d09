#pragma once
#include <type_traits>
#include <utility>
#include <vector>

#include "game/pipeline/ISystem.h"
#include "game/response/RequestType.h"

namespace QoroGame {

class BattleRoom;

// A rule system: handlers by request type. A handler decides about the next
// link; a type without a handler passes straight on. Undo handlers are keyed
// by the type of the request being undone.
class BaseSystem : public ISystem {
  public:
    // A member function of the system: called straight, without a wrapper
    // object, on every request that reaches the link.
    using Handler = void (BaseSystem::*)(Request&);

    void SetNext(ISystem* next) override { _next = next; }
    void Process(Request& request) override;
    void UndoProcess(Request& undoRequest) override;

  protected:
    explicit BaseSystem(BattleRoom& room) : _context(&room) {}
    template <class S>
    requires std::is_base_of_v<BaseSystem, S>
    void On(RequestType type, void (S::*handler)(Request&)) {
        Set(_processDic, static_cast<int>(type), static_cast<Handler>(handler));
    }
    template <class S>
    requires std::is_base_of_v<BaseSystem, S>
    void OnUndo(RequestType type, void (S::*handler)(Request&)) {
        Set(_undoProcessDic, static_cast<int>(type), static_cast<Handler>(handler));
    }
    void Next(Request& request) {
        if (_next) _next->Process(request);
    }
    void NextUndo(Request& undoRequest) {
        if (_next) _next->UndoProcess(undoRequest);
    }

    // A system handles a few types: a short list searched in order beats a hash.
    using Handlers = std::vector<std::pair<int, Handler>>;
    static void Set(Handlers& handlers, int type, Handler handler);
    // The handler of that type, or null.
    static Handler Find(const Handlers& handlers, int type) {
        for (const auto& [key, handler] : handlers)
            if (key == type) return handler;
        return nullptr;
    }

    BattleRoom* _context;
    ISystem* _next = nullptr;
    Handlers _processDic;
    Handlers _undoProcessDic;
};

}  // namespace QoroGame
