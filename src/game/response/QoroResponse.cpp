/*
 * Appends the main operation to a response, which must happen before other operations are added
 * because MainOp reads the front.
 */
#include "game/response/QoroResponse.h"

#include "framework/EzDebug.h"

namespace QoroGame {

void QoroResponse::set_MainOp(ResponsePtr op) {
    if (_isSetMainOp)
        EzDebug::LogError("reset mainop current is {0} value is {1}", ChildOpList.front()->ToString(),
                          op ? op->ToString() : std::string());
    ChildOpList.push_back(std::move(op));
    _isSetMainOp = true;
}

}  // namespace QoroGame
