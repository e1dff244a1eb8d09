/*
 * Dispatches each request through a table of handlers by type. A handler that was found must call
 * Next or NextUndo itself, or the links behind it never see the request.
 */
#include "game/pipeline/BaseSystem.h"

#include "game/response/Request.h"

namespace QoroGame {

// Setting a type twice keeps one entry, in its old place, with the last handler.
void BaseSystem::Set(Handlers& handlers, int type, Handler handler) {
    for (auto& [key, existing] : handlers)
        if (key == type) {
            existing = handler;
            return;
        }
    handlers.emplace_back(type, handler);
}

void BaseSystem::Process(Request& request) {
    if (Handler handler = Find(_processDic, request.ReqType))
        (this->*handler)(request);
    else
        Next(request);
}

void BaseSystem::UndoProcess(Request& undoRequest) {
    // Without an OldRequest there is no type to look up, so the undo passes on.
    Handler handler =
        undoRequest.OldRequest ? Find(_undoProcessDic, undoRequest.OldRequest->ReqType) : nullptr;
    if (handler)
        (this->*handler)(undoRequest);
    else
        NextUndo(undoRequest);
}

}  // namespace QoroGame
