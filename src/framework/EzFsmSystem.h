#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Message.h"

// A state of an EzFsmSystem. States are owned by whoever builds the machine.
class EzFsmState {
public:
    explicit EzFsmState(int stateType) : StateType(stateType) {}
    virtual ~EzFsmState() = default;

    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
    // True when the state handled the message.
    virtual bool OnMessage(const Message& msg) = 0;
    // The text form in log lines; the class name unless a state says otherwise.
    virtual std::string ToString() const;

    const int StateType;
};

// A state machine whose changes must be declared beforehand, with a global
// state that may always be entered and left, and messages offered to the
// current state and then to the global one.
class EzFsmSystem {
public:
    EzFsmSystem(EzFsmState* curState = nullptr, EzFsmState* preState = nullptr, EzFsmState* globalState = nullptr)
        : CurState(curState), PreState(preState), GlobalState(globalState) {}

    // Allows `state` to change to `relationState`.
    void AddStateRelationShip(EzFsmState* state, EzFsmState* relationState);
    void ChangeState(EzFsmState* newState);
    void RevertToPreState() { ChangeState(PreState); }
    void Update() {
        if (CurState) CurState->Execute();
    }
    bool HandleMessage(const Message& msg);
    bool IsInState(const EzFsmState* state) const { return CurState == state; }

    EzFsmState* CurState;
    EzFsmState* PreState;
    EzFsmState* GlobalState;

private:
    bool IsAllowed(const EzFsmState* from, const EzFsmState* to) const;

    std::unordered_map<const EzFsmState*, std::vector<EzFsmState*>> _stateMap;
};
