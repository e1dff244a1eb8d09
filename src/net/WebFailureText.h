#pragma once
#include <string>

#include "platform/web/WebClient.h"

// How the HTTP worker tasks word a reply that is not a plain success.
class WebFailureText {
public:
    // A reply of 400 or above counts as a failed exchange: turns it into a
    // protocol error with a message naming the status.
    static void ProtocolFailure(platform::HttpResult& result);
    // "response code:NoContent", or the number for a status without a name.
    static std::string ResponseCodeText(int status);
};
