#pragma once
#include <string>

#include "framework/Message.h"

// A connection event of a network client.
class NetStateMsg : public Message {
public:
    static constexpr int TYPE = -1;
    enum class NetCode { NONE = 0, ConnectSuccess = 1, ConnectFail = 2, NetError = 3 };

    int type() const override { return TYPE; }

    NetStateMsg& ConnectSuccess() {
        code = NetCode::ConnectSuccess;
        return *this;
    }
    NetStateMsg& ConnectFail(std::string text) {
        code = NetCode::ConnectFail;
        msg = std::move(text);
        return *this;
    }
    NetStateMsg& Error(std::string text) {
        code = NetCode::NetError;
        msg = std::move(text);
        return *this;
    }

    NetCode code = NetCode::NONE;
    std::string msg;
};
