#include "framework/FileLog.h"

FileLog::FileLog(std::string path) : _path(std::move(path)) { sw = std::fopen(_path.c_str(), "ab"); }

FileLog::~FileLog() { Close(); }

void FileLog::WriteLog(const std::string& text) {
    if (!sw) return;
    std::fwrite(text.data(), 1, text.size(), sw);
    std::fputc('\n', sw);
    std::fflush(sw);
}

void FileLog::Close() {
    if (!sw) return;
    std::fclose(sw);
    sw = nullptr;
}
