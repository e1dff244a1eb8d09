#pragma once
#include <functional>

#include "game/pipeline/ISystem.h"

namespace QoroGame {

class BattleRoom;

using MiddlewareAction = std::function<void(BattleRoom&, Request&)>;

// A middleware link: the left action runs before the rest of the chain, the
// right one after everything behind it has finished. Undo only passes on.
class DelegateSystem : public ISystem {
public:
    DelegateSystem(BattleRoom& room, MiddlewareAction left, MiddlewareAction right)
        : _context(&room), _left(std::move(left)), _right(std::move(right)) {}

    void SetNext(ISystem* next) override { _next = next; }
    void Process(Request& request) override;
    void UndoProcess(Request& undoRequest) override {
        if (_next) _next->UndoProcess(undoRequest);
    }

    const MiddlewareAction& Left() const { return _left; }
    const MiddlewareAction& Right() const { return _right; }

private:
    BattleRoom* _context;
    ISystem* _next = nullptr;
    MiddlewareAction _left, _right;
};

}  // namespace QoroGame
