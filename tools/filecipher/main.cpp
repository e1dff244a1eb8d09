// filecipher: writes a file in the framework file format (the marker, then
// the bytes ciphered with the build's key), without LZMA packing, as the
// application configuration is read.
//
//   filecipher -o OUT IN
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "framework/FileUtility.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: filecipher -o OUT IN\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, in;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            out = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (in.empty())
            in = arg;
        else
            return Usage();
    }
    if (out.empty() || in.empty()) return Usage();
    try {
        std::error_code ec;
        if (auto parent = std::filesystem::path(out).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent, ec);
        FileUtility::FileEncrypt(in, out, false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "filecipher: %s\n", e.what());
        return 1;
    }
    return 0;
}
