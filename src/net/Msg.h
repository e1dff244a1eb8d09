#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The result of a web task or web request, as the scripts read it.
class Msg {
public:
    // -1: failed without a status; 0: success; else an HTTP status or a task's code.
    int32_t errCode = 0;
    // A reply text or an error text; none after SetSuccess.
    std::optional<std::string> errMsg;
    uint32_t msgId = 0;
    std::optional<std::vector<uint8_t>> data;

    // Code -1 with an empty (not absent) text.
    static Msg ErrorMsg();
    void SetSuccess();
    void SetErrorCode(int code, std::string text);
    void SetMsgData(uint32_t id, std::optional<std::vector<uint8_t>> bytes);
};
