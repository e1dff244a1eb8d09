// publish: writes the folder a content server offers for a content folder.
//
//   publish [--remote BUNDLE]... -o SERVERDIR CONTENTDIR
//
// SERVERDIR gets catalog.json (the content's catalog with every remote
// bundle's url, size and SHA-256), catalog.hash (the SHA-256 of that text)
// and bundles/<name>.zip. Bundles the catalog marks "remote" are published,
// and those named by --remote besides.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ContentPublisher.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: publish [--remote BUNDLE]... -o SERVERDIR CONTENTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, content;
    std::vector<std::string> remote;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--remote" && i + 1 < argc)
            remote.emplace_back(argv[++i]);
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (content.empty())
            content = arg;
        else
            return Usage();
    }
    if (out.empty() || content.empty()) return Usage();
    try {
        PublishedContent p = PublishContent(content, out, remote);
        std::printf("publish: %zu remote bundles, catalog %s -> %s\n", p.bundles.size(),
                    p.catalogHash.c_str(), out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "publish: %s\n", e.what());
        return 1;
    }
    return 0;
}
