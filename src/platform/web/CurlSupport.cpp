#include "platform/web/CurlSupport.h"

#include "platform/web/WebSettings.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

namespace platform::curl {

namespace {

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view kHttps = "https:";
    return url.size() >= kHttps.size() && std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    });
}

void HeaderList::Add(std::string_view name, std::string_view value) {
    std::string line(name);
    line += value.empty() ? ";" : ": ";
    line += value;
    if (auto* l = curl_slist_append(list_, line.c_str())) list_ = l;
    else throw std::bad_alloc();
}

void HeaderList::Remove(std::string_view name) {
    std::string line(name);
    line += ":";
    if (auto* l = curl_slist_append(list_, line.c_str())) list_ = l;
    else throw std::bad_alloc();
}

bool HeadCollector::OnLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        headers.clear();
        started = true;
        complete = false;
        bytes = 0;
        char* url = nullptr;
        if (easy && curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
            bool https = IsHttpsUrl(url);
            // The request already went out, but its reply is not taken.
            if (secure && !https) {
                downgraded = true;
                return false;
            }
            secure = secure || https;
        }
    }
    bytes += line.size();
    if (bytes > kMaxHeadBytes) {
        tooLarge = true;
        return false;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.empty()) {
        complete = started;
        return true;
    }
    if (line.starts_with("HTTP/")) return true;
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return true;
    auto value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return true;
}

HeadFault HeadCollector::Fault(CURLcode code, long status) const {
    if (tooLarge) return HeadFault::TooLarge;
    if (downgraded) return HeadFault::Downgrade;
    // Refused by the redirect protocols before any request went out.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && complete && status >= 300 && status < 400) return HeadFault::Downgrade;
    if (complete) return HeadFault::None;
    // libcurl's own limit on one header line comes as "out of memory".
    if (code == CURLE_OUT_OF_MEMORY) return HeadFault::TooLarge;
    if (code == CURLE_OK) return HeadFault::Cut;
    return HeadFault::None;
}

size_t HeaderCallback(char* data, size_t size, size_t count, void* collector) {
    return static_cast<HeadCollector*>(collector)->OnLine({data, size * count}) ? size * count : 0;
}

std::string HeadFaultText(HeadFault fault) {
    switch (fault) {
        case HeadFault::None: return {};
        case HeadFault::Cut: return "the reply ended inside its head";
        case HeadFault::TooLarge:
            return "reply head larger than the limit of " + std::to_string(HeadCollector::kMaxHeadBytes) + " bytes";
        case HeadFault::Downgrade: return "refused a redirect from https to a url that is not https";
    }
    return {};
}

void RestrictToHttp(CURL* easy, std::string_view url) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsUrl(url) ? "https" : "http,https");
}

void SetUpRequest(CURL* easy, const std::string& url, char* errorBuffer, long maxRedirects) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    RestrictToHttp(easy, url);
    NoProxy(easy);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
}

void NoProxy(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
}

void LimitWaits(CURL* easy, int connectMs, int stallMs) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, connectMs)));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, stallMs / 1000)));
}

void VerifyPeer(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl copies the path, so the temporary may go.
    std::string ca = WebSettings::CaFile();
    if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
}

void LimitAnnouncedLength(CURL* easy, int64_t maxBytes) {
    if (maxBytes > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
}

std::string TooLargeText(int64_t maxBytes) {
    return "reply body larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

std::string TimeoutText(int64_t limitMs) {
    return "no complete reply within " + std::to_string(limitMs) + " ms";
}

std::string ErrorText(CURLcode code, const char* errorBuffer) {
    if (errorBuffer && errorBuffer[0]) {
        std::string text = errorBuffer;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    return curl_easy_strerror(code);
}

}  // namespace platform::curl
