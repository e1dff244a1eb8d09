/*
 * Appends log text through one buffered stdio stream. If the file cannot be opened, sw stays null
 * and writes, Flush and Close do nothing.
 */
#include "framework/FileLog.h"

FileLog::FileLog(std::string path) : _path(std::move(path)) {
    sw = std::fopen(_path.c_str(), "ab");
    // One write call per buffer instead of one per line.
    if (sw) std::setvbuf(sw, nullptr, _IOFBF, kBufferBytes);
}

FileLog::~FileLog() {
    Close();
}

void FileLog::WriteLog(const std::string& text, bool flush) {
    if (!sw) return;
    std::fwrite(text.data(), 1, text.size(), sw);
    std::fputc('\n', sw);
    if (flush) std::fflush(sw);
}

void FileLog::WriteLines(const std::string& lines, bool flush) {
    if (!sw) return;
    std::fwrite(lines.data(), 1, lines.size(), sw);
    if (flush) std::fflush(sw);
}

void FileLog::Flush() {
    if (sw) std::fflush(sw);
}

void FileLog::Close() {
    if (!sw) return;
    std::fclose(sw);
    // Clearing the handle lets the destructor call Close again after an explicit Close.
    sw = nullptr;
}
