#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/Http.h"

// Shared plumbing of the two HTTP clients over libcurl; not part of the
// platform's interface.
namespace platform::curl {

// Initialises libcurl once per process, from whichever thread comes first.
void GlobalInit();

// A header list owned for the lifetime of one transfer.
class HeaderList {
public:
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list_); }
    // "Name: value"; an empty value without a colon removes a header libcurl adds itself.
    void Add(std::string_view name, std::string_view value);
    void Remove(std::string_view name);
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// Collects the reply head of the last response (earlier heads, such as those
// of redirects or "100 Continue", are dropped when a new status line comes).
struct HeadCollector {
    HttpHeaderList headers;
    bool gotHead = false;
    void OnLine(std::string_view line);
};
size_t HeaderCallback(char* data, size_t size, size_t count, void* collector);

// Only http and https, for the first request and every redirect.
void RestrictToHttp(CURL* easy);
// Never through a proxy, whatever the environment says.
void NoProxy(CURL* easy);

// A connect time-out (the TLS handshake included) and a stall limit: a
// transfer that moves less than a byte a second for `stallMs` ends. Bodies
// get no overall limit, so a large one on a slow line still arrives.
void LimitWaits(CURL* easy, int connectMs, int stallMs);
// Checks the server's certificate and name, against the configured
// authorities when a CA file is set, else the system's.
void VerifyPeer(CURL* easy);
// Refuses a reply whose announced length is over `maxBytes` (above 0) before
// its body comes.
void LimitAnnouncedLength(CURL* easy, int64_t maxBytes);
// The error of a reply body over a limit.
std::string TooLargeText(int64_t maxBytes);

// libcurl's detail text when it wrote one, else its generic text for the code.
std::string ErrorText(CURLcode code, const char* errorBuffer);

}  // namespace platform::curl
