#include "platform/web/CurlSupport.h"

#include "platform/web/WebSettings.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace platform::curl {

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

void HeadCollector::OnLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        headers.clear();
        gotHead = true;
        return;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return;
    auto value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
}

size_t HeaderCallback(char* data, size_t size, size_t count, void* collector) {
    static_cast<HeadCollector*>(collector)->OnLine({data, size * count});
    return size * count;
}

void RestrictToHttp(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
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

std::string ErrorText(CURLcode code, const char* errorBuffer) {
    if (errorBuffer && errorBuffer[0]) {
        std::string text = errorBuffer;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    return curl_easy_strerror(code);
}

}  // namespace platform::curl
