#include "net/HttpUpLoadTask.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "framework/Utils.h"
#include "net/WebFailureText.h"
#include "platform/engine/Application.h"
#include "platform/web/WebClient.h"

namespace {

constexpr size_t kChunk = 4096;
// 0001-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr int64_t kEpochTicks = 621355968000000000LL;

platform::DateTime LocalNow() {
    return HttpUpLoadTask::localNowForTests ? HttpUpLoadTask::localNowForTests() : platform::DateTime::Now();
}

int64_t LocalTicks() {
    if (HttpUpLoadTask::localTicksForTests) return HttpUpLoadTask::localTicksForTests();
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int64_t utc = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return kEpochTicks + utc + static_cast<int64_t>(tm.tm_gmtoff) * 10000000LL;
}

std::string Hex(uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v);
    return s;
}

// Keeps a quoted name of the form head inside its quotes and its line.
std::string Quoted(std::string_view v) {
    std::string out;
    for (char c : v) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

std::string OneLine(std::string_view v) {
    std::string out(v);
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

int64_t StreamLength(std::istream& in) {
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    in.seekg(0, std::ios::beg);
    return end < 0 ? -1 : static_cast<int64_t>(end);
}

}  // namespace

HttpUpLoadTask::HttpUpLoadTask(std::string url_, std::vector<std::string> header_, std::string uploadFile_,
                               std::string fileKey_, std::string saveName_, bool addInfo, bool compress_,
                               std::string contentType_, int32_t timeOut_, MsgCallback callback)
    : WebCbTask(std::move(callback)),
      uploadFile(std::move(uploadFile_)),
      url(std::move(url_)),
      fileKey(std::move(fileKey_)),
      saveName(std::move(saveName_)),
      header(std::move(header_)),
      compress(compress_),
      contentType(contentType_.empty() ? "application/octet-stream" : std::move(contentType_)),
      timeOut(timeOut_) {
    if (addInfo) {
        std::string t = platform::Format("{0:yyyy-MM-dd-HH-mm-ss}", LocalNow());
        const char* p = platform::Application::platformName();
        auto slash = saveName.rfind('/');
        if (slash != std::string::npos) {
            zipFileName = platform::Format("[{0}][{1}]{2}", t, p, saveName.substr(slash + 1));
            saveName = saveName.substr(0, slash + 1) + zipFileName;
        } else {
            saveName = platform::Format("[{0}][{1}]{2}", t, p, saveName);
        }
    }
    if (zipFileName.empty()) zipFileName = saveName;
}

HttpUpLoadTask::HttpUpLoadTask(UploadFileArgs a)
    : HttpUpLoadTask(std::move(a.url), std::move(a.header), std::move(a.uploadFile), std::move(a.fileKey),
                     std::move(a.saveName), a.addInfo, a.compress, std::move(a.contentType), a.timeOut,
                     std::move(a.cb)) {}

void HttpUpLoadTask::Execute() {
    if (!FileUtility::IsFileExist(uploadFile)) {
        msg.errMsg = "file not exist";
        return WebCbTask::Execute();
    }
    std::unique_ptr<std::istream> source;
    if (compress) {
        source = Utils::ZipFile(zipFileName, uploadFile);  // logs its own failure
        if (!source) return WebCbTask::Execute();
        saveName += ".zip";
    } else {
        auto file = std::make_unique<std::ifstream>(uploadFile, std::ios::binary);
        if (!*file) {
            // Gone since the check: report it like a failed exchange, so the task still completes.
            msg.SetErrorCode(-1, "cannot open " + uploadFile);
            EzDebug::LogWarning("HttpRequest url {0}: err = {1}", url, *msg.errMsg);
            return WebCbTask::Execute();
        }
        source = std::move(file);
    }
    const int64_t sourceLength = std::max<int64_t>(0, StreamLength(*source));

    const std::string boundary = "----------" + Hex(static_cast<uint64_t>(LocalTicks()));
    const std::string first = "--" + boundary + "\r\n";
    std::string head = first;
    for (size_t i = 0; i + 1 < header.size(); i += 2)
        head += platform::Format("Content-Disposition: form-data; name=\"{0}\"\r\n\r\n{1}\r\n{2}", Quoted(header[i]),
                                 header[i + 1], first);
    head += platform::Format("Content-Disposition: form-data; name=\"{0}\";filename=\"{1}\"\r\nContent-Type: {2}\r\n\r\n",
                             Quoted(fileKey), Quoted(saveName), OneLine(contentType));
    const std::string tail = "\r\n--" + boundary + "--\r\n";

    // Head, then the source (no more than measured, should the file grow), then the tail.
    size_t headAt = 0, tailAt = 0;
    int64_t sourceLeft = sourceLength;
    const size_t bufferSize = static_cast<size_t>(std::min<int64_t>(kChunk, sourceLength));
    auto reader = [&](std::span<uint8_t> room) -> size_t {
        size_t put = 0;
        auto copy = [&](const std::string& s, size_t& at) {
            size_t n = std::min(room.size() - put, s.size() - at);
            std::memcpy(room.data() + put, s.data() + at, n);
            put += n;
            at += n;
        };
        copy(head, headAt);
        if (headAt < head.size()) return put;
        while (sourceLeft > 0 && put < room.size()) {
            size_t want = std::min({room.size() - put, bufferSize, static_cast<size_t>(sourceLeft)});
            source->read(reinterpret_cast<char*>(room.data() + put), static_cast<std::streamsize>(want));
            auto got = static_cast<size_t>(source->gcount());
            if (got == 0) {
                sourceLeft = 0;  // shrank: the exchange fails on the short body
                return put;
            }
            put += got;
            sourceLeft -= static_cast<int64_t>(got);
        }
        if (sourceLeft > 0) return put;
        copy(tail, tailAt);
        return put;
    };

    platform::HttpRequest req;
    req.url = url;
    req.method = "POST";
    if (timeOut > 0) req.timeoutMs = timeOut;  // else the client's own limit
    req.connectionLimit = HttpClientSettings::ConnectionLimit();
    req.contentType = "multipart/form-data; boundary=" + boundary;
    req.bodyReader = reader;
    req.bodyLength = static_cast<int64_t>(head.size()) + sourceLength + static_cast<int64_t>(tail.size());
    platform::HttpResult res = platform::WebClient::Send(req);
    WebFailureText::ProtocolFailure(res);

    if (!res.ok()) {
        msg.SetErrorCode(-1, res.error);
        EzDebug::LogWarning("HttpRequest url {0}: err = {1}", url, res.error);
    } else if (res.response.status == 200) {
        msg.errMsg = std::string(res.response.body.begin(), res.response.body.end());
        msg.errCode = 0;
    } else {
        msg.SetErrorCode(res.response.status, WebFailureText::ResponseCodeText(res.response.status));
    }
    source.reset();
    WebCbTask::Execute();
}
