#pragma once

// A state of an EzStateMachine. States are owned by whoever drives the machine.
class EzState {
public:
    virtual ~EzState() = default;
    virtual void OnEnter() = 0;
    virtual void OnUpdate(float deltaTime) = 0;
    virtual void OnExit() = 0;
};

// A plain machine of a current and a previous state.
class EzStateMachine {
public:
    // Changing to the current state does nothing unless allowChangeSelf is set;
    // changing to none only leaves the current state.
    void ChangeState(EzState* newState, bool allowChangeSelf = false);
    void Update(float deltaTime) {
        if (_curState) _curState->OnUpdate(deltaTime);
    }
    EzState* PreState() const { return _preState; }
    EzState* CurState() const { return _curState; }

private:
    EzState* _preState = nullptr;
    EzState* _curState = nullptr;
};
