#pragma once
// The command line shared by the tools that write a generated reference page:
// `TOOL` prints it, `TOOL -o FILE` writes it, `TOOL --check FILE` fails while
// FILE differs from it (the checked-in copy is stale).
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace reftool {

// `source` names what the page is generated from and `target` the build
// target that refreshes it, for the message of a stale page.
inline int Run(int argc, char** argv, const char* tool, const char* source, const char* target,
               const std::function<std::string()>& make) {
    const bool write = argc == 3 && std::strcmp(argv[1], "-o") == 0;
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 1 && !write && !check) {
        std::cerr << "usage: " << tool << " [-o FILE | --check FILE]\n";
        return 2;
    }
    try {
        const std::string text = make();
        if (argc == 1) {
            std::cout << text;
            return 0;
        }
        const std::string path = argv[2];
        if (write) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out.flush()) throw std::runtime_error("cannot write " + path);
            return 0;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream current;
        current << in.rdbuf();
        if (in && current.str() == text) return 0;
        std::cerr << path << " is not what " << source << " gives.\n"
                  << "Refresh it with: cmake --build <build dir> --target " << target << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << tool << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace reftool
