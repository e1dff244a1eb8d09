#pragma once
#include <functional>
#include <unordered_map>

#include "game/pipeline/ISystem.h"
#include "game/response/RequestType.h"

namespace QoroGame {

class BattleRoom;

// A rule system: handlers by request type. A handler decides about the next
// link; a type without a handler passes straight on. Undo handlers are keyed
// by the type of the request being undone.
class BaseSystem : public ISystem {
public:
    using Handler = std::function<void(Request&)>;

    void SetNext(ISystem* next) override { _next = next; }
    void Process(Request& request) override;
    void UndoProcess(Request& undoRequest) override;

protected:
    explicit BaseSystem(BattleRoom& room) : _context(&room) {
        _processDic.reserve(10);
        _undoProcessDic.reserve(10);
    }
    void On(RequestType type, Handler handler) { _processDic[static_cast<int>(type)] = std::move(handler); }
    void OnUndo(RequestType type, Handler handler) {
        _undoProcessDic[static_cast<int>(type)] = std::move(handler);
    }
    void Next(Request& request) {
        if (_next) _next->Process(request);
    }
    void NextUndo(Request& undoRequest) {
        if (_next) _next->UndoProcess(undoRequest);
    }

    BattleRoom* _context;
    ISystem* _next = nullptr;
    std::unordered_map<int, Handler> _processDic;
    std::unordered_map<int, Handler> _undoProcessDic;
};

}  // namespace QoroGame
