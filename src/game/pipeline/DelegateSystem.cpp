/*
 * Nests the chain between two optional actions: for links A then B the order is A left, B left, B
 * right, A right.
 */
#include "game/pipeline/DelegateSystem.h"

namespace QoroGame {

void DelegateSystem::Process(Request& request) {
    if (_left) _left(*_context, request);
    if (_next) _next->Process(request);
    if (_right) _right(*_context, request);
}

}  // namespace QoroGame
