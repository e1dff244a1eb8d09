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

// What went wrong with a reply head, if anything.
enum class HeadFault { None, Cut, TooLarge, Downgrade };

// Collects the reply head of the last response (earlier heads, such as those
// of redirects or "100 Continue", are dropped when a new status line comes)
// and checks it: a head counts only once its blank line came, it may not
// outgrow kMaxHeadBytes, and once a redirect reached https it may not lead
// back to http. `easy` is the transfer, read for the url each head came from.
struct HeadCollector {
    static constexpr size_t kMaxHeadBytes = size_t{64} << 10;

    CURL* easy = nullptr;
    HttpHeaderList headers;
    bool started = false;   // a status line came
    bool complete = false;  // and the blank line that ends its head
    size_t bytes = 0;
    bool tooLarge = false;
    bool secure = false;  // some head came over https
    bool downgraded = false;
    // False stops the exchange.
    bool OnLine(std::string_view line);
    // The fault of an exchange that ended with `code` and `status`; a reply
    // that ends inside its head is cut even when libcurl took it as whole.
    HeadFault Fault(CURLcode code, long status) const;
};
size_t HeaderCallback(char* data, size_t size, size_t count, void* collector);
// The error of a head fault.
std::string HeadFaultText(HeadFault fault);

// What every request of ours sets: the url, no signals, the error buffer,
// http(s) only with no downgrading redirect, no proxy, and redirects
// followed up to `maxRedirects`.
void SetUpRequest(CURL* easy, const std::string& url, char* errorBuffer, long maxRedirects);
// Only http and https for the first request; redirects from an https url
// only to https ones.
void RestrictToHttp(CURL* easy, std::string_view url);
// Never through a proxy, whatever the environment says.
void NoProxy(CURL* easy);

// A connect time-out (the TLS handshake included) and a stall limit: a
// transfer that moves less than a byte a second for `stallMs` (whole
// seconds, at least one) ends. A stall limit alone lets a trickle go on for
// ever: each client also bounds its exchanges as a whole.
void LimitWaits(CURL* easy, int connectMs, int stallMs);
// Checks the server's certificate and name, against the configured
// authorities when a CA file is set, else the system's.
void VerifyPeer(CURL* easy);
// Refuses a reply whose announced length is over `maxBytes` (above 0) before
// its body comes.
void LimitAnnouncedLength(CURL* easy, int64_t maxBytes);
// The error of a reply body over a limit.
std::string TooLargeText(int64_t maxBytes);
// The error of an exchange that ran out of its time.
std::string TimeoutText(int64_t limitMs);

// libcurl's detail text when it wrote one, else its generic text for the code.
std::string ErrorText(CURLcode code, const char* errorBuffer);

}  // namespace platform::curl
