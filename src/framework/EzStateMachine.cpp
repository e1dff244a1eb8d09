/*
 * Switches states by leaving the old one before entering the new; PreState changes only when a
 * state was left.
 */
#include "framework/EzStateMachine.h"

void EzStateMachine::ChangeState(EzState* newState, bool allowChangeSelf) {
    if (_curState) {
        if (newState == _curState && !allowChangeSelf) return;
        _curState->OnExit();
        _preState = _curState;
    }
    _curState = newState;
    if (_curState) _curState->OnEnter();
}
