/*
 * Runs a state machine that refuses and logs undeclared changes. Declarations are one-way: with
 * only A to B declared, RevertToPreState in B is refused, unless A or B is the global state.
 */
#include "framework/EzFsmSystem.h"

#include <algorithm>

#include "framework/EventDispatcher.h"
#include "framework/EzDebug.h"

std::string EzFsmState::ToString() const { return event_detail::TypeName(typeid(*this)); }

namespace {
std::string Text(const EzFsmState* s) { return s ? s->ToString() : std::string(); }
}  // namespace

void EzFsmSystem::AddStateRelationShip(EzFsmState* state, EzFsmState* relationState) {
    _stateMap[state].push_back(relationState);
}

bool EzFsmSystem::IsAllowed(const EzFsmState* from, const EzFsmState* to) const {
    // Both states are non-null here, so an unset GlobalState matches neither.
    if (from == GlobalState || to == GlobalState) return true;
    auto it = _stateMap.find(from);
    return it != _stateMap.end() && std::find(it->second.begin(), it->second.end(), to) != it->second.end();
}

void EzFsmSystem::ChangeState(EzFsmState* newState) {
    if (!newState) return;
    // Without a current state there is nothing to leave: the first state is entered.
    if (CurState && !IsAllowed(CurState, newState)) {
        EzDebug::LogError("Can not change fsm state {0} to {1}", Text(CurState), Text(newState));
        return;
    }
    EzDebug::Log("Change fsm state {0} to {1}", Text(CurState), Text(newState));
    // PreState moves first, while CurState still names the old state during its Exit; Enter then
    // sees both updated.
    PreState = CurState;
    if (PreState) PreState->Exit();
    CurState = newState;
    CurState->Enter();
}

bool EzFsmSystem::HandleMessage(const Message& msg) {
    if (CurState && CurState->OnMessage(msg)) return true;
    return GlobalState && GlobalState->OnMessage(msg);
}
