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
    explicit LuaGameApi(lua::Table table);

    void HandleResponse(const std::shared_ptr<QoroGame::QoroResponse>& response) override;
    std::optional<int> GetConstInt(int id) override;
    std::optional<float> GetConstFloat(int id) override;
    std::string GetConstString(int id) override;

    const lua::Table& table() const { return _table; }

  private:
    template <class R, class... A>
    R CallMember(const char* name, const A&... args) const;

    lua::Table _table;
    lua::Function _callMember;  // looks the function up and calls it, in one protected call
    lua::Function _handleResponse;  // the same for HandleResponse alone
    unsigned _handed = 0;       // responses handed over
};
