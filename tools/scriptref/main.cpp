// scriptref [-o FILE | --check FILE]: the script author's reference of every
// binding, to stdout, into FILE, or compared with FILE.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "scripting/LuaBindings.h"
#include "scripting/ScriptReference.h"
#include "scripting/lua/LuaEnv.h"

namespace {

int Usage() {
    std::cerr << "usage: scriptref [-o FILE | --check FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 1 && argc != 3) return Usage();
    const bool write = argc == 3 && std::strcmp(argv[1], "-o") == 0;
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc == 3 && !write && !check) return Usage();
    try {
        LuaEnv env;
        LuaBindings::BindAll(env.L());
        const std::string text = WriteScriptReference(env.L());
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
        std::cerr << path << " is not what the bindings give.\n"
                  << "Refresh it with: cmake --build <build dir> --target update_script_reference\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "scriptref: " << e.what() << "\n";
        return 1;
    }
}
