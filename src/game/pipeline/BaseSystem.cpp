#include "game/pipeline/BaseSystem.h"

#include "game/response/Request.h"

namespace QoroGame {

void BaseSystem::Set(Handlers& handlers, int type, Handler handler) {
    for (auto& [key, existing] : handlers)
        if (key == type) {
            existing = std::move(handler);
            return;
        }
    handlers.emplace_back(type, std::move(handler));
}

void BaseSystem::Process(Request& request) {
    if (const Handler* handler = Find(_processDic, request.ReqType))
        (*handler)(request);
    else
        Next(request);
}

void BaseSystem::UndoProcess(Request& undoRequest) {
    const Handler* handler =
        undoRequest.OldRequest ? Find(_undoProcessDic, undoRequest.OldRequest->ReqType) : nullptr;
    if (handler)
        (*handler)(undoRequest);
    else
        NextUndo(undoRequest);
}

}  // namespace QoroGame
