/*
 * Keeps an ordered list of systems and links each to its successor the first time a request is
 * processed or undone. Both directions enter at the front system, which receives the request and
 * controls what follows. Once linked, the list refuses additions, because a late system would have
 * no place in the chain.
 */
#include "game/pipeline/BasePipline.h"

#include <stdexcept>

namespace QoroGame {

void BasePipline::CheckOpen() const {
    if (_hadInvoke) throw std::logic_error("Pipline had already invoked");
}

void BasePipline::AddMiddleware(MiddlewareAction left, MiddlewareAction right) {
    AddSystem(std::make_unique<DelegateSystem>(*_context, std::move(left), std::move(right)));
}

void BasePipline::InsertMiddleware(int index, MiddlewareAction left, MiddlewareAction right) {
    InsertSystem(index, std::make_unique<DelegateSystem>(*_context, std::move(left), std::move(right)));
}

void BasePipline::AddSystem(std::unique_ptr<ISystem> system) {
    CheckOpen();
    _systemList.push_back(std::move(system));
}

void BasePipline::InsertSystem(int index, std::unique_ptr<ISystem> system) {
    CheckOpen();
    // An index equal to the size is allowed and appends.
    if (index < 0 || static_cast<size_t>(index) > _systemList.size()) throw std::out_of_range("index");
    _systemList.insert(_systemList.begin() + index, std::move(system));
}

void BasePipline::Invoke() {
    // Writing i + 1 < size keeps an empty list from wrapping below zero. The links are plain
    // pointers; _systemList keeps ownership.
    for (size_t i = 0; i + 1 < _systemList.size(); ++i) _systemList[i]->SetNext(_systemList[i + 1].get());
    _hadInvoke = true;
}

bool BasePipline::Process(Request& request) {
    if (!_hadInvoke) Invoke();
    if (!_systemList.empty()) _systemList.front()->Process(request);
    return true;
}

void BasePipline::Unprocess(Request& undoRequest) {
    if (!_hadInvoke) Invoke();
    if (!_systemList.empty()) _systemList.front()->UndoProcess(undoRequest);
}

}  // namespace QoroGame
