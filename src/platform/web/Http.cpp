/*
 * Holds the HTTP rules that need no connection: finding a header, checking that a header can be
 * sent, and naming a status code. The functions are independent and keep no state; the only shared
 * data is a constant table that the status lookup searches.
 */
#include "platform/web/Http.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace platform {

namespace {

struct Entry {
    int status;
    const char* name;
};

// Sorted by status.
constexpr Entry kNames[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {102, "Processing"},
    {103, "EarlyHints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "NonAuthoritativeInformation"},
    {204, "NoContent"},
    {205, "ResetContent"},
    {206, "PartialContent"},
    {207, "MultiStatus"},
    {208, "AlreadyReported"},
    {226, "IMUsed"},
    {300, "MultipleChoices"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {303, "SeeOther"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {306, "Unused"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

// The length test comes first because std::equal reads as many characters of b as a has. The casts
// matter too: tolower is undefined for a negative char.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The characters HTTP allows in a token; space, colon and other separators are not among them.
bool IsTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

// Returns a copy, so the result stays usable after the list changes. A field that is present but
// empty gives an empty string, not nullopt.
std::optional<std::string> FindHeader(const HttpHeaderList& headers, std::string_view name) {
    for (auto& [n, v] : headers)
        if (EqualsNoCase(n, name)) return v;
    return std::nullopt;
}

bool IsValidHeader(std::string_view name, std::string_view value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar)) return false;
    // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
    // view would end before it. An empty value passes.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

const char* HttpStatusName(int status) {
    // Binary search, so the table must stay sorted. 204 lands on its own entry; 209 lands on 226,
    // the next higher one, and the equality test turns that into null; 600 lands on the end, which
    // must not be dereferenced.
    auto it = std::lower_bound(std::begin(kNames), std::end(kNames), status,
                               [](const Entry& e, int s) { return e.status < s; });
    return it != std::end(kNames) && it->status == status ? it->name : nullptr;
}

}  // namespace platform
