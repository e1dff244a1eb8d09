#pragma once

namespace QoroGame {

class Request;

// One link of a pipeline. A link decides itself whether and when to hand the
// request to the next link, so it can act before the rest of the chain, after
// it, or both.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void SetNext(ISystem* next) = 0;
    virtual void Process(Request& request) = 0;
    virtual void UndoProcess(Request& undoRequest) = 0;
};

}  // namespace QoroGame
