// levelstore: writes a level store from level JSON files.
//
//   levelstore [--encrypt] -o OUT FILE|N=FILE...
//
// The level record carries no number: N=FILE gives it, and a bare FILE takes
// the one group of digits in its name ("level12.json" is level 12). A name
// with no digits or with more than one group ("v2-level4.json") is refused
// rather than guessed at. Every text is checked as a level (CheckLevelText)
// before anything is written; warnings do not stop the tool.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/FileUtility.h"
#include "game/store/ContentPack.h"
#include "game/store/LevelStoreWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: levelstore [--encrypt] -o OUT FILE|N=FILE...\n");
    return 2;
}

// "12" as 12; 0 for anything but a plain positive number.
int LevelNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    bool encrypt = false;
    std::string out;
    std::vector<QoroGame::LevelFile> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--encrypt") {
            encrypt = true;
        } else if (arg == "-o" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else if (auto eq = arg.find('='); eq != std::string::npos) {
            int level = LevelNumber(arg.substr(0, eq));
            if (level <= 0) {
                std::fprintf(stderr, "levelstore: %s: the level number before '=' must be 1 or more\n",
                             arg.c_str());
                return 1;
            }
            files.push_back({level, arg.substr(eq + 1)});
        } else {
            int level = QoroGame::LevelStoreWriter::LevelOfFileName(arg);
            if (level <= 0) {
                std::fprintf(stderr,
                             "levelstore: %s: the name gives no level number (it needs exactly one group of "
                             "digits); give it as N=%s\n",
                             arg.c_str(), arg.c_str());
                return 1;
            }
            files.push_back({level, arg});
        }
    }
    if (out.empty() || files.empty()) return Usage();

    QoroGame::LevelPack pack = QoroGame::PackLevelFiles(files, encrypt);
    for (const std::string& w : pack.warnings) std::fprintf(stderr, "levelstore: warning: %s\n", w.c_str());
    if (!pack.error.empty()) {
        std::fprintf(stderr, "levelstore: %s\n", pack.error.c_str());
        return 1;
    }
    try {
        FileUtility::WriteFile(out, pack.store);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelstore: %s\n", e.what());
        return 1;
    }
    for (const QoroGame::LevelFile& f : files) std::printf("%s -> level %d\n", f.path.c_str(), f.level);
    std::printf("levelstore: %zu levels -> %s%s\n", files.size(), out.c_str(),
                encrypt ? " (enciphered)" : "");
    return 0;
}
