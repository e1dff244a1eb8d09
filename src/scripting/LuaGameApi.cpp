#include "scripting/LuaGameApi.h"

#include "game/response/QoroResponse.h"

lua::Function LuaGameApi::Find(const char* name) const {
    auto fn = _table.Get<lua::Function>(name);
    if (fn.IsNull()) throw ScriptError(std::string("no such function ") + name);
    return fn;
}

void LuaGameApi::HandleResponse(const std::shared_ptr<QoroGame::QoroResponse>& response) {
    Find("HandleResponse").Call(_table, response);
}

int LuaGameApi::GetConstInt(int id) { return Find("GetConstInt").Call<int>(_table, id); }

float LuaGameApi::GetConstFloat(int id) { return Find("GetConstFloat").Call<float>(_table, id); }

std::string LuaGameApi::GetConstString(int id) { return Find("GetConstString").Call<std::string>(_table, id); }
