/*
 * Keeps a request's answer up to date: a result code, a main operation with records nested below
 * it, and follow-up records that wait in AppendResponseList until the room moves them into the
 * response.
 */
#include "game/response/Request.h"

#include "framework/EzDebug.h"
#include "game/response/CardResponses.h"
#include "platform/text/Format.h"

namespace QoroGame {

// Failure writes the general Error over any code set before, so an earlier 100 becomes 1.
void Request::set_IsSuccess(bool success) {
    if (!success) {
        Response->ResultCode = static_cast<int>(QoroResResultCode::Error);
        return;
    }
    Response->ResultCode = static_cast<int>(QoroResResultCode::Success);
    EzDebug::LogWarning("Response default result code is true, this is not useful");
}

void Request::AppendResponse(ResponsePtr op) {
    // A null record is dropped, so callers can pass on an optional result without testing it.
    if (!op) return;
    if (!AppendResponseList) {
        AppendResponseList.emplace();
        AppendResponseList->reserve(2);  // a move's count update and the end of the game
    }
    AppendResponseList->push_back(std::move(op));
}

bool Request::IsCardFlipThisRequest(int uid) const {
    const ResponsePtr& main = MainOp();
    if (!main) return false;
    auto walk = QoroBaseResponse::DepthFirstTravel(main);
    while (walk.MoveNext()) {
        auto* flip = RecordCast<QoroFlipCardRes>(walk.Current().get());
        if (flip && flip->Uid == uid) return true;
    }
    return false;
}

std::string Request::ToString() const {
    return platform::Format(" Request type: {0} {1} {2} {3} {4}", RequestTypeName(ReqType), PI0, PI1, PB0,
                            PB1);
}

}  // namespace QoroGame
