/*
 * Each attempt builds a new web request from the stored settings, runs it as a coroutine on the
 * host and, on a connection or protocol error, waits and calls Execute again while retries remain.
 * The processor hears of the final outcome only. Settings are read when an attempt starts, so a
 * change made during the pause applies to the retry.
 */
#include "net/VarnoWebRequestWrap.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/web/Http.h"

VarnoWebRequestWrap::VarnoWebRequestWrap(platform::Behaviour* behaviour) : _behaviour(behaviour) {}

void VarnoWebRequestWrap::SetHead(const std::string& name, const std::string& value) {
    // An empty name or value passes unchecked and is stored, but BuildAttempt leaves it out;
    // setting a header to an empty value therefore stops it being sent.
    if (!name.empty() && !value.empty() && !platform::IsValidHeader(name, value))
        throw std::invalid_argument("invalid request header: " + name);
    for (auto& [n, v] : _header)
        if (n == name) {
            v = value;
            return;
        }
    _header.emplace_back(name, value);
}

void VarnoWebRequestWrap::SetHeads(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    if (values.size() < names.size()) throw std::invalid_argument("SetHeads: fewer values than names");
    for (size_t i = 0; i < names.size(); ++i) SetHead(names[i], values[i]);
}

void VarnoWebRequestWrap::Execute() {
    if (!_behaviour) throw std::logic_error("web request without a host component");
    if (_method.empty()) throw std::logic_error("web request without a method");
    if (!_msgProcessor) throw std::logic_error("web request without a message processor");
    if (!_behaviour->gameObject()->activeSelf()) return;
    _routine = _behaviour->StartCoroutine(Attempt(shared_from_this()));
}

void VarnoWebRequestWrap::Stop() {
    if (_routine && _behaviour) _behaviour->StopCoroutine(_routine);
    _routine = 0;
}

std::unique_ptr<platform::WebRequest> VarnoWebRequestWrap::BuildAttempt() const {
    auto req = std::make_unique<platform::WebRequest>(_url, _method);
    if (_raw) req->SetUploadData(*_raw, {});
    req->set_timeout(_timeout);
    for (auto& [name, value] : _header)
        if (!name.empty() && !value.empty()) req->SetRequestHeader(name, value);
    return req;
}

platform::Routine VarnoWebRequestWrap::Attempt(std::shared_ptr<VarnoWebRequestWrap> self) {
    auto req = self->BuildAttempt();
    req->SendWebRequest();
    // The raw pointer stays valid because req lives in this coroutine's frame across the wait.
    co_await platform::WaitUntil{[r = req.get()] { return r->isDone(); }};
    using Result = platform::WebRequest::Result;
    if (req->result() == Result::ConnectionError || req->result() == Result::ProtocolError) {
        // With the count at 2, a request that keeps failing gets two more attempts after the
        // first. The count is not restored, so a later Execute starts from what is left.
        if (self->_retryTimes >= 1) {
            co_await platform::WaitForSeconds{RETRY_WAIT_TIME};
            self->Execute();
            --self->_retryTimes;
            co_return;
        }
        self->_msgProcessor->OnFailure(*req);
    } else {
        self->_msgProcessor->OnSuccess(*req);
    }
}
