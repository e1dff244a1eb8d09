#pragma once
#include <cstdint>
#include <string>

// Plain reply records of the server protocol, kept for the scripts' sake.
class BaseMsg {
public:
    int32_t errcode = 0;
};

class SCMsg : public BaseMsg {
public:
    std::string sn;
    uint32_t msgid = 0;
    std::string data;
};
