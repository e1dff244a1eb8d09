// levelstore: writes a level store from level JSON files.
//
//   levelstore [--encrypt] -o OUT FILE...
//
// A file's level number is the digits of its name ("level12.json" is level
// 12); NUMBER=FILE gives it explicitly. Every text is checked as a level
// record before it is stored.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "LevelStoreWriter.h"
#include "framework/FileUtility.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: levelstore [--encrypt] -o OUT FILE|NUMBER=FILE...\n");
    return 2;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    bool encrypt = false;
    std::string out;
    LevelStoreWriter writer;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--encrypt") {
            encrypt = true;
        } else if (arg == "-o" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            std::string path = arg;
            int level = 0;
            if (auto eq = arg.find('='); eq != std::string::npos) {
                level = std::atoi(arg.substr(0, eq).c_str());
                path = arg.substr(eq + 1);
            } else {
                level = LevelStoreWriter::LevelOfFileName(path);
            }
            std::string text, error;
            if (!ReadText(path, text)) {
                std::fprintf(stderr, "levelstore: cannot read %s\n", path.c_str());
                return 1;
            }
            if (!writer.Add(level, text, error)) {
                std::fprintf(stderr, "levelstore: %s (level %d): %s\n", path.c_str(), level, error.c_str());
                return 1;
            }
        }
    }
    if (out.empty() || writer.Count() == 0) return Usage();
    try {
        FileUtility::WriteFile(out, writer.Build(encrypt));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelstore: %s\n", e.what());
        return 1;
    }
    std::printf("levelstore: %zu levels -> %s%s\n", writer.Count(), out.c_str(),
                encrypt ? " (enciphered)" : "");
    return 0;
}
