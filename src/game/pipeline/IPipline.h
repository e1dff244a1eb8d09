/*
 * Declares how a chain is assembled from systems and middleware and then run forwards or undone.
 */
#pragma once
#include <memory>

#include "game/pipeline/DelegateSystem.h"
#include "game/pipeline/ISystem.h"

namespace QoroGame {

// The chain of links serving one request type.
class IPipline {
public:
    virtual ~IPipline() = default;
    virtual int Id() const = 0;
    // Either action may be null; a DelegateSystem skips an empty one.
    virtual void AddMiddleware(MiddlewareAction left, MiddlewareAction right) = 0;
    virtual void InsertMiddleware(int index, MiddlewareAction left, MiddlewareAction right) = 0;
    // The pipeline takes over ownership, so a caller must not rely on its own pointer afterwards.
    virtual void AddSystem(std::unique_ptr<ISystem> system) = 0;
    virtual void InsertSystem(int index, std::unique_ptr<ISystem> system) = 0;
    virtual void Invoke() = 0;
    virtual bool Process(Request& request) = 0;
    virtual void Unprocess(Request& undoRequest) = 0;
};

}  // namespace QoroGame
