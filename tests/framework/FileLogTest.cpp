#include "framework/FileLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What another reader of the file finds while the log is still open.
TEST(FileLog, LinesReachTheDiskWhenAnEntryAsksOrOnFlushAndClose) {
    struct Case {
        const char* what;
        std::function<void(FileLog&)> act;
        std::string onDisk;
    };
    const Case cases[] = {
        {"a flushing entry brings the buffered ones with it",
         [](FileLog& f) {
             f.WriteLog("one");
             f.WriteLog("two");
             f.WriteLog("error", true);
         },
         "old\none\ntwo\nerror\n"},
        {"Flush",
         [](FileLog& f) {
             f.WriteLog("one");
             f.Flush();
         },
         "old\none\n"},
        {"Close",
         [](FileLog& f) {
             f.WriteLog("one");
             f.WriteLog("");
             f.Close();
             f.WriteLog("after close");
         },
         "old\none\n\n"},
        {"lines longer than the buffer keep their order",
         [](FileLog& f) {
             f.WriteLog(std::string(100000, 'x'));
             f.WriteLog("tail", true);
         },
         "old\n" + std::string(100000, 'x') + "\ntail\n"},
    };
    fs::path path = fs::temp_directory_path() / ("qoro_filelog_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "old\n";
        FileLog log(path.string());
        c.act(log);
        EXPECT_EQ(ReadAll(path), c.onDisk);
    }
    fs::remove(path);
}

}  // namespace
