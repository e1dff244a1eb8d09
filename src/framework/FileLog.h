#pragma once
#include <cstdio>
#include <string>

// The open log file: UTF-8 text, appended to, flushed after every entry.
class FileLog {
public:
    // Opens the file for appending, creating it when missing.
    explicit FileLog(std::string path);
    ~FileLog();
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    // Writes the text and a line end. A failure is dropped: the logger cannot
    // log its own failure.
    void WriteLog(const std::string& text);
    void Close();
    const std::string& path() const { return _path; }

private:
    std::FILE* sw = nullptr;
    std::string _path;
};
