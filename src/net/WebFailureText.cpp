/*
 * Marks replies of status 400 and above as failed and words statuses for error messages, with a
 * fallback for a status without a name.
 */
#include "net/WebFailureText.h"

#include "platform/text/Format.h"
#include "platform/web/Http.h"

void WebFailureText::ProtocolFailure(platform::HttpResult& result) {
    // An exchange that failed earlier keeps its own error; status 399 passes unchanged, 400 does
    // not.
    if (!result.ok() || result.response.status < 400) return;
    const char* name = platform::HttpStatusName(result.response.status);
    result.failure = platform::WebFailure::ProtocolError;
    result.error = platform::Format("The server answered with an error: ({0}) {1}.", result.response.status,
                                    name ? name : "");
}

std::string WebFailureText::ResponseCodeText(int status) {
    const char* name = platform::HttpStatusName(status);
    return "response code:" + (name ? std::string(name) : std::to_string(status));
}
