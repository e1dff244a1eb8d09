#include "game/pipeline/BaseSystem.h"

#include "game/response/Request.h"

namespace QoroGame {

void BaseSystem::Process(Request& request) {
    auto it = _processDic.find(request.ReqType);
    if (it != _processDic.end())
        it->second(request);
    else
        Next(request);
}

void BaseSystem::UndoProcess(Request& undoRequest) {
    auto it = undoRequest.OldRequest ? _undoProcessDic.find(undoRequest.OldRequest->ReqType)
                                     : _undoProcessDic.end();
    if (it != _undoProcessDic.end())
        it->second(undoRequest);
    else
        NextUndo(undoRequest);
}

}  // namespace QoroGame
