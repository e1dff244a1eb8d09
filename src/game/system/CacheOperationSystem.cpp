/*
 * Both directions run the rest of the chain first and change the operation stack only if that
 * succeeded, then report its new size.
 */
#include "game/system/CacheOperationSystem.h"

#include <stdexcept>

#include "game/response/GameResponses.h"
#include "game/room/BattleRoom.h"

namespace QoroGame {

void CacheOperationSystem::CacheOperation(Request& request) {
    Next(request);
    if (!request.IsSuccess()) return;
    RequestPtr recorded = _context->ServedRequest(request);
    if (!recorded) throw std::logic_error("a recorded move must be shared-owned");
    auto& stack = _context->OperationStack;
    stack.push_back(std::move(recorded));
    request.AppendResponse(MakeRecord<QoroCacheOpCountChangedRes>(static_cast<int>(stack.size())));
}

void CacheOperationSystem::UndoOperation(Request& undoRequest) {
    NextUndo(undoRequest);
    if (!undoRequest.IsSuccess()) return;
    auto& stack = _context->OperationStack;
    // An undo that finds the stack empty pops nothing and still reports 0.
    if (!stack.empty()) stack.pop_back();
    undoRequest.AppendResponse(MakeRecord<QoroCacheOpCountChangedRes>(static_cast<int>(stack.size())));
}

}  // namespace QoroGame
