#pragma once
#include <memory>
#include <string>

#include "game/room/IGameApi.h"
#include "scripting/lua/Reference.h"

// The game interface over the scripts' table "GameApi": each call goes to the
// table's function of that name with the table as its first argument. A
// missing function and an error inside one are thrown as ScriptError.
class LuaGameApi : public QoroGame::IGameApi {
public:
    explicit LuaGameApi(lua::Table table) : _table(std::move(table)) {}

    void HandleResponse(const std::shared_ptr<QoroGame::QoroResponse>& response) override;
    int GetConstInt(int id) override;
    float GetConstFloat(int id) override;
    std::string GetConstString(int id) override;

    const lua::Table& table() const { return _table; }

private:
    lua::Function Find(const char* name) const;

    lua::Table _table;
};
