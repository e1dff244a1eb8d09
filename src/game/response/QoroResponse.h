#pragma once
#include <memory>
#include <vector>

#include "game/response/QoroBaseResponse.h"

namespace QoroGame {

// The answer to one request: a result code and the top-level operations,
// the main operation first.
class QoroResponse {
  public:
    int ResultCode = 0;  // QoroResResultCode
    std::vector<ResponsePtr> ChildOpList;

    QoroResponse() : ChildOpList(RecordLists::Take()) {}
    ~QoroResponse() { RecordLists::Give(ChildOpList); }
    QoroResponse(const QoroResponse&) = default;
    QoroResponse& operator=(const QoroResponse&) = default;
    // The end-of-game answers that reach the scripts outside any pipeline.
    explicit QoroResponse(ResponsePtr mainOp) : QoroResponse() { set_MainOp(std::move(mainOp)); }

    // A reference: the rules read it many times a request.
    const ResponsePtr& MainOp() const { return _isSetMainOp ? ChildOpList.front() : kNoOp; }
    // A second assignment logs an error and adds another top-level operation.
    void set_MainOp(ResponsePtr op);

  private:
    static inline const ResponsePtr kNoOp;
    bool _isSetMainOp = false;
};

}  // namespace QoroGame
