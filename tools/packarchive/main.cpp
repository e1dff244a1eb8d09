// packarchive: packs a folder of scripts into a script archive.
//
//   packarchive [--encrypt] -o OUT DIR
//
// Every file under DIR becomes an entry named by its path below DIR, with "/"
// between folders ("app/main.lua", "Proto/game.pb"). With --encrypt the
// archive is written in the framework file format with the build's key.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/FileUtility.h"
#include "platform/codec/ZipWriter.h"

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
        if (arg == "--encrypt") encrypt = true;
        else if (arg == "-o" && i + 1 < argc) out = argv[++i];
        else if (!arg.empty() && arg[0] == '-') return Usage();
        else if (dir.empty()) dir = arg;
        else return Usage();
    }
    if (out.empty() || dir.empty()) return Usage();

    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "packarchive: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    if (files.empty()) {
        std::fprintf(stderr, "packarchive: %s holds no files\n", dir.c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());  // the same folder always packs the same way

    platform::ZipWriter zip;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "packarchive: cannot read %s\n", file.c_str());
            return 1;
        }
        zip.Add(fs::relative(file, dir).generic_string(), bytes);
    }
    auto archive = zip.Finish();
    if (!archive) {
        std::fprintf(stderr, "packarchive: %s\n", archive.error().c_str());
        return 1;
    }
    if (fs::path parent = fs::path(out).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    if (!FileUtility::SaveBytesToPath(*archive, out, encrypt)) {
        std::fprintf(stderr, "packarchive: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("packarchive: %zu files -> %s%s\n", files.size(), out.c_str(), encrypt ? " (enciphered)" : "");
    return 0;
}
