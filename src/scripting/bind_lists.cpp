#include <lua.hpp>

#include <exception>
#include <string>

#include "framework/EzDebug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scripting/BindLists.h"
#include "scripting/LuaScriptTable.h"
#include "scripting/lua/Bindings.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"

using namespace platform;

namespace {

// Row events run later from the engine's frame: a script error is logged and
// goes no further.
template <class... A>
void CallScript(const lua::Function& f, const A&... args) {
    try {
        f.Call(args...);
    } catch (const ScriptError& e) {
        EzDebug::LogError(e.traceback().empty() ? std::string(e.what()) : e.what() + ("\n" + e.traceback()));
    } catch (const std::exception& e) {
        EzDebug::LogException(e);
    }
}

bool IsNumber(lua::Arg a) { return lua_type(a.L, a.index) == LUA_TNUMBER; }

}  // namespace

void BindLists(lua_State* L) {
    lua::Class<LuaItem, Behaviour>(L, "LuaItem")
        .Field("Index", &LuaItem::Index)
        .Getter("Data", [](LuaItem& i) { return i.Data(); })
        .Getter("IsInit", &LuaItem::IsInit)
        .Method("Init", &LuaItem::Init)
        .Method("Inject",
                [](LuaItem& self, lua::Arg t) {
                    if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
                    LuaScriptTable table(t.L, t.index);
                    self.Inject(table);
                })
        .Method("GetRect", &LuaItem::GetRect)
        .Method("SetName", &LuaItem::SetName)
        .Method("SetActive", &LuaItem::SetActive)
        .Method("SetParent", &LuaItem::SetParent)
        .Method("GetAnchorPos", &LuaItem::GetAnchorPos)
        .Method("SetAnchorPos", &LuaItem::SetAnchorPos)
        .Method("SetAnchorPosX", &LuaItem::SetAnchorPosX)
        .Method("SetAnchorPosY", &LuaItem::SetAnchorPosY)
        .Method("SetSortLayer", &LuaItem::SetSortLayer)
        .Method("GetSortLayer", &LuaItem::GetSortLayer)
        .Method("SetAsLastSibling", &LuaItem::SetAsLastSibling)
        .Method("SetAsFirstSibling", &LuaItem::SetAsFirstSibling)
        .Method("SetSiblingIndex", &LuaItem::SetSiblingIndex)
        .Method("GetSiblingIndex", &LuaItem::GetSiblingIndex)
        // (x, y, local) or (Vector2, local)
        .Method("SetPos",
                [](LuaItem& self, lua::Arg a, lua::Arg b, lua::Arg c) {
                    if (IsNumber(a))
                        self.SetPos(float(luaL_checknumber(a.L, a.index)), float(luaL_checknumber(b.L, b.index)),
                                    lua_toboolean(c.L, c.index));
                    else
                        self.SetPos(lua::Stack<Vector2>::Check(a.L, a.index), lua_toboolean(b.L, b.index));
                })
        .Method("GetPos", &LuaItem::GetPos)
        // The binding layer returns one value, so the split form hands back the vector.
        .Method("GetPosition", &LuaItem::GetPos)
        // (x, y, z, local) or (Vector3, local)
        .Method("SetRot",
                [](LuaItem& self, lua::Arg a, lua::Arg b, lua::Arg c, lua::Arg d) {
                    if (IsNumber(a))
                        self.SetRot(float(luaL_checknumber(a.L, a.index)), float(luaL_checknumber(b.L, b.index)),
                                    float(luaL_checknumber(c.L, c.index)), lua_toboolean(d.L, d.index));
                    else
                        self.SetRot(lua::Stack<Vector3>::Check(a.L, a.index), lua_toboolean(b.L, b.index));
                })
        .Method("SetRotationZ", &LuaItem::SetRotationZ)
        .Method("Rotate", &LuaItem::Rotate)
        .Method("SetScale", &LuaItem::SetScale);

    lua::Class<LuaLoopList, Behaviour>(L, "LuaLoopList")
        .Setter("onItemInit", [](LuaLoopList& l, lua::Function f) {
            l.onItemInit = [f](int index, LuaItem* item) { CallScript(f, index, item); };
        });
    lua::Class<LuaSimpleList, Behaviour>(L, "LuaSimpleList")
        .Setter("OnItemAddAction",
                [](LuaSimpleList& l, lua::Function f) {
                    l.OnItemAddAction = [f](LuaItem* item) { CallScript(f, item); };
                })
        .Setter("OnItemRemoveAction", [](LuaSimpleList& l, lua::Function f) {
            l.OnItemRemoveAction = [f](LuaItem* item) { CallScript(f, item); };
        });
}
