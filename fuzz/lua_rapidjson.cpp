// The scripts' "rapidjson" module: text decoded into Lua values, encoded
// again in both styles, and that text decoded back.
#include "FuzzSupport.h"
#include "scripting/lua/LuaEnv.h"
#include "scripting/lua/ScriptError.h"
#include "scripting/modules/RapidJsonModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LuaEnv env;
    env.AddBuiltin("rapidjson", RapidJsonModule::Open);
    env.SetGlobal("text", fuzz::Text(data, size));
    try {
        env.DoString(R"(
            local json = require('rapidjson')
            local v = json.decode(text)
            if v == nil then return end
            local sorted = json.encode(v, {sort_keys = true})
            json.encode(v, {pretty = true})
            -- Decoded text never has an integer and a string key alike, so it encodes,
            -- and the sorted text is a fixed point.
            assert(json.encode(json.decode(sorted), {sort_keys = true}) == sorted)
        )");
    } catch (const ScriptError& e) {
        // Only deep nesting may fail to encode what decoded.
        if (std::string_view(e.what()).find("nesting deeper") == std::string_view::npos) __builtin_trap();
    }
    return 0;
}
