// packarchive: packs a folder of scripts into a script archive.
//
//   packarchive [--encrypt] -o OUT DIR
//
// Every file under DIR becomes an entry named by its path below DIR, with "/"
// between folders ("app/main.lua", "Proto/game.pb"). With --encrypt the
// archive is written in the framework file format with the build's key. qoro
// packs a content folder's scripts/ the same way by itself.
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/FileUtility.h"
#include "game/store/ContentPack.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: packarchive [--encrypt] -o OUT DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool encrypt = false;
    std::string out, dir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--encrypt")
            encrypt = true;
        else if (arg == "-o" && i + 1 < argc)
            out = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (dir.empty())
            dir = arg;
        else
            return Usage();
    }
    if (out.empty() || dir.empty()) return Usage();

    auto archive = QoroGame::PackScriptFolder(dir);
    if (!archive) {
        std::fprintf(stderr, "packarchive: %s\n", archive.error().c_str());
        return 1;
    }
    std::error_code ec;
    if (fs::path parent = fs::path(out).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    if (!FileUtility::SaveBytesToPath(*archive, out, encrypt)) {
        std::fprintf(stderr, "packarchive: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("packarchive: %s -> %s%s\n", dir.c_str(), out.c_str(), encrypt ? " (enciphered)" : "");
    return 0;
}
