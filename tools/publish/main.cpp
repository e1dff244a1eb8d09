// publish: writes the folder a content server offers for a content folder.
//
//   publish [--remote BUNDLE]... [--all-remote] [--version TEXT] -o SERVERDIR CONTENTDIR
//
// The content folder's scripts/, levels/ and data/appcfg.json are packed as
// qoro packs them at start. SERVERDIR gets catalog.json (the content's catalog
// with every remote bundle's url, size and SHA-256), catalog.hash (the SHA-256
// of that text) and bundles/<name>.zip. Bundles the catalog marks "remote" are
// published, those named by --remote besides, and with --all-remote every
// bundle the catalog's entries name.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ContentPublisher.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: publish [--remote BUNDLE]... [--all-remote] [--version TEXT] -o SERVERDIR CONTENTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, content;
    PublishOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--remote" && i + 1 < argc)
            options.remote.emplace_back(argv[++i]);
        else if (arg == "--version" && i + 1 < argc)
            options.version = argv[++i];
        else if (arg == "--all-remote")
            options.allRemote = true;
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (content.empty())
            content = arg;
        else
            return Usage();
    }
    if (out.empty() || content.empty()) return Usage();
    try {
        PublishedContent p = PublishContent(content, out, options);
        for (const std::string& line : p.packed) std::fprintf(stderr, "publish: packed %s\n", line.c_str());
        for (const std::string& line : p.warnings) std::fprintf(stderr, "publish: warning: %s\n", line.c_str());
        std::string names;
        for (const std::string& b : p.bundles) names += (names.empty() ? "" : ", ") + b;
        std::printf("publish: %zu remote bundles (%s), catalog %s -> %s\n", p.bundles.size(), names.c_str(),
                    p.catalogHash.c_str(), out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "publish: %s\n", e.what());
        return 1;
    }
    return 0;
}
