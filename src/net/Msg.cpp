#include "net/Msg.h"

Msg Msg::ErrorMsg() {
    Msg m;
    m.errCode = -1;
    m.errMsg = std::string();
    return m;
}

void Msg::SetSuccess() {
    errCode = 0;
    errMsg.reset();
}

void Msg::SetErrorCode(int code, std::string text) {
    errCode = code;
    errMsg = std::move(text);
}

void Msg::SetMsgData(uint32_t id, std::optional<std::vector<uint8_t>> bytes) {
    msgId = id;
    data = std::move(bytes);
}
