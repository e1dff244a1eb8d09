// The scripts' "pb" module: wire bytes decoded as each message of the sample
// protocol, and what decodes encoded again; the bytes as a descriptor set too.
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "scripting/lua/LuaEnv.h"
#include "scripting/lua/ScriptError.h"
#include "scripting/modules/PbModule.h"

namespace {

std::string SampleSet() {
    std::ifstream in(QORO_SAMPLE_PB, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string set = SampleSet();
    LuaEnv env;
    env.AddBuiltin("pb", PbModule::Open);
    env.SetGlobal("set", set);
    env.SetGlobal("data", fuzz::Text(data, size));
    try {
        env.DoString("pb = require('pb') assert(pb.load(set))");
    } catch (const ScriptError&) {
        __builtin_trap();  // the sample itself must load
    }
    // Each step on its own: a refusal is a script error, never a crash.
    for (const char* code : {
             "local m = pb.decode('sample.Hand', data) pb.decode('sample.Hand', pb.encode('sample.Hand', m))",
             "local m = pb.decode('common.Card', data) pb.encode('common.Card', m)",
             "pb.load(data)",
         }) {
        try {
            env.DoString(code);
        } catch (const ScriptError&) {
        }
    }
    return 0;
}
