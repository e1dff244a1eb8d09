#pragma once
#include <cstdio>
#include <string>

// The open log file: UTF-8 text, appended to. Entries collect in a buffer and
// reach the disk when it fills, when an entry asks for it, at Flush and at Close.
class FileLog {
  public:
    // Opens the file for appending, creating it when missing.
    explicit FileLog(std::string path);
    ~FileLog();
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    // Writes the text and a line end, then, with `flush`, everything buffered.
    // A failure is dropped: the logger cannot log its own failure.
    void WriteLog(const std::string& text, bool flush = false);
    // The same for text of whole lines, each already ended.
    void WriteLines(const std::string& lines, bool flush = false);
    void Flush();
    void Close();
    const std::string& path() const { return _path; }

  private:
    static constexpr size_t kBufferBytes = 64 * 1024;

    std::FILE* sw = nullptr;
    std::string _path;
};
