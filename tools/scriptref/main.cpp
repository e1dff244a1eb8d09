// scriptref [-o FILE | --check FILE]: the script author's reference of every
// binding, to stdout, into FILE, or compared with FILE.
#include "scripting/LuaBindings.h"
#include "scripting/ScriptReference.h"
#include "scripting/lua/LuaEnv.h"
#include "ReferencePage.h"

int main(int argc, char** argv) {
    return reftool::Run(argc, argv, "scriptref", "the bindings", "update_script_reference", [] {
        LuaEnv env;
        LuaBindings::BindAll(env.L());
        return WriteScriptReference(env.L());
    });
}
