#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/response/QoroBaseResponse.h"
#include "game/response/QoroResponse.h"
#include "game/response/RequestType.h"

namespace QoroGame {

class BattleRoom;

// One command of the scripts to the room, carrying its own answer.
// Shared-owned: the room keeps recorded moves on its operation stack.
class Request {
  public:
    int ReqType;  // RequestType
    int PI0 = 0;  // ClickCard: the table index of the clicked card
    int PI1 = 0;
    bool PB0 = false;
    bool PB1 = false;
    BattleRoom* Context = nullptr;  // set by the room when it processes the request
    std::shared_ptr<QoroResponse> Response;
    // Moved behind the main operation on success. Pooled: nearly every move appends one record.
    std::optional<std::vector<ResponsePtr, RecordAllocator<ResponsePtr>>> AppendResponseList;
    std::shared_ptr<Request> OldRequest;  // undo only: the request it undoes

    explicit Request(int type) : ReqType(type), Response(MakeRecord<QoroResponse>()) {}
    Request(int type, std::shared_ptr<QoroResponse> response)
        : ReqType(type), Response(std::move(response)) {}
    static std::shared_ptr<Request> CreateRequest(int type) { return MakeRecord<Request>(type); }
    static std::shared_ptr<Request> CreateRequest(RequestType type) {
        return CreateRequest(static_cast<int>(type));
    }

    const ResponsePtr& MainOp() const { return Response->MainOp(); }
    void set_MainOp(ResponsePtr op) { Response->set_MainOp(std::move(op)); }
    // The main operation as the record a link before this one must have set;
    // never null.
    template <class T>
    T* MainOpAs() const {
        auto* op = RecordCast<T>(Response->MainOp().get());
        if (!op) throw std::logic_error("the request's main operation is not the expected record");
        return op;
    }
    int ResultCode() const { return Response->ResultCode; }
    void set_ResultCode(int code) { Response->ResultCode = code; }
    bool IsSuccess() const { return Response->ResultCode == 0; }
    // false: Error; true: Success, which is the default anyway.
    void set_IsSuccess(bool success);
    bool IsUndoRequest() const { return OldRequest != nullptr; }

    void AppendResponse(ResponsePtr op);
    // Whether this request turned the card, anywhere below its main operation.
    bool IsCardFlipThisRequest(int uid) const;
    std::string ToString() const;
};

using RequestPtr = std::shared_ptr<Request>;

}  // namespace QoroGame
