/*
 * Binds the lists that scripts fill: the rows (LuaItem), a looping list that reuses its live items
 * over many entries, a simple list with an item for each entry, and the EventHandler for drags and
 * clicks. The base templates are bound under plain names, and the Lua-specific classes build on
 * them. Callback members are slots: assigning a Lua function wraps it in a LuaCallback with the
 * slot's parameter types and replaces the one before. LuaItem.Data stands apart, as a script may
 * store any value there beside the injector that C++ reads.
 */
#include <lua.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scripting/BindLists.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaScriptTable.h"
#include "scripting/lua/Bindings.h"
#include "ui/EventHandler.h"
#include "ui/LoopList.h"
#include "ui/LuaInjector.h"
#include "ui/LuaItem.h"
#include "ui/LuaLoopList.h"
#include "ui/LuaSimpleList.h"
#include "ui/SimpleListView.h"
#include "ui/SimpleListViewItem.h"

using namespace platform;

namespace {

using ItemBase = SimpleListViewItem<LuaInjector*>;
using ItemLoopList = LoopList<LuaItem>;
using ItemSimpleList = SimpleListView<LuaItem, LuaInjector*>;

// What `LuaItem.Data` reads: the script's own value when it wrote one, else the injector.
struct ItemData {
    // A bare pointer, meant to last for one property read: the getter makes it, Push uses it and
    // nothing here stores it.
    const LuaItem* item;
};

}  // namespace

// Only these bindings write an item's script data, always as a reference.
template <>
struct lua::Stack<ItemData> {
    // Has to stand before BindItems, whose Data getter returns an ItemData, because a
    // specialization must be declared before the first use that would instantiate the general
    // template. It can't be declared inside the unnamed namespace, which doesn't enclose lua.
    static void Push(lua_State* L, const ItemData& d) {
        // A script value wins over the injector. The cast is unchecked and holds as long as
        // SetItemData stores nothing but a lua::Reference.
        if (const auto& value = d.item->ScriptData())
            return static_cast<const lua::Reference*>(value.get())->Push(L);
        lua::Push(L, d.item->Data());
    }
};

namespace {

template <class T>
bool Bound(lua_State* L) {
    return lua::StateData::Of(L).Find(typeid(T)) != nullptr;
}

// lua_type looks at the actual type, where lua_isnumber would also accept a string such as "10".
// SetPos and SetRot choose their argument form by this test.
bool IsNumber(lua::Arg a) {
    return lua_type(a.L, a.index) == LUA_TNUMBER;
}

// An item has two data slots. After Data = injector and then Data = 5, a script reads 5 while
// Data() in C++ still gives the injector; a later Data = nil empties both, so the script reads
// nil.
void SetItemData(LuaItem& item, lua::Arg v) {
    if (lua::IsNil(v.L, v.index) || lua::IsInstance<LuaInjector>(v.L, v.index)) {
        item.set_Data(lua::Stack<LuaInjector*>::Check(v.L, v.index));
        // Cleared as well, because Push prefers the script value and would go on showing the old
        // one.
        item.set_ScriptData(nullptr);
        return;
    }
    // The reference goes with the item; its release comes back to the main thread.
    item.set_ScriptData(std::make_shared<lua::Reference>(v.L, v.index));
}

void BindItems(lua_State* L) {
    lua::Class<ItemBase, Behaviour>(L, "SimpleListViewItem")
        .Field("Index", &ItemBase::Index, "int; the position in its list, -1 once removed")
        .Getter(
            "Data", [](ItemBase& i) { return i.Data(); }, "-> LuaInjector or nil; the entry's data")
        .Setter(
            "Data", [](ItemBase& i, LuaInjector* d) { i.set_Data(d); }, "LuaInjector or nil");

    lua::Class<LuaItem, ItemBase>(L, "LuaItem")
        .Getter(
            "Data", [](LuaItem& i) { return ItemData{&i}; },
            "-> the value the script last wrote, else the item's LuaInjector")
        .Setter("Data", SetItemData, "any value; a LuaInjector or nil replaces the injector itself")
        .Getter<&LuaItem::IsInit>("IsInit", "-> bool; Init has run")
        .Method<&LuaItem::Init>("Init", "takes the injector and transforms once; later calls do nothing")
        .Method(
            "Inject",
            [](LuaItem& self, lua::Arg t) {
                // Inject writes into the table, so another type is refused here, before
                // LuaScriptTable is built on it.
                if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
                LuaScriptTable table(t.L, t.index);
                self.Inject(table);
            },
            "(table); writes the injector's objects into the table by key")
        .Method<&LuaItem::GetRect>("GetRect", "-> RectTransform or nil")
        .Method<&LuaItem::SetName>("SetName", "(name); renames the scene object")
        .Method<&LuaItem::SetActive>("SetActive", "(bool); the scene object's active state")
        .Method<&LuaItem::SetParent>("SetParent", "(Transform, worldPosStay bool); reparents")
        .Method<&LuaItem::GetAnchorPos>("GetAnchorPos", "-> Vector2; anchored position")
        .Method<&LuaItem::SetAnchorPos>("SetAnchorPos", "(x, y); anchored position")
        .Method<&LuaItem::SetAnchorPosX>("SetAnchorPosX", "(x); keeps y")
        .Method<&LuaItem::SetAnchorPosY>("SetAnchorPosY", "(y); keeps x")
        .Method<&LuaItem::SetSortLayer>("SetSortLayer", "(int); sorting order of the item's own canvas")
        .Method<&LuaItem::GetSortLayer>("GetSortLayer", "-> int; 0 without a canvas")
        .Method<&LuaItem::SetAsLastSibling>("SetAsLastSibling", "moves to the end of its siblings")
        .Method<&LuaItem::SetAsFirstSibling>("SetAsFirstSibling", "moves to the start of its siblings")
        .Method<&LuaItem::SetSiblingIndex>("SetSiblingIndex", "(int); sibling index")
        .Method<&LuaItem::GetSiblingIndex>("GetSiblingIndex", "-> int; sibling index")
        .Method(
            "SetPos",
            [](LuaItem& self, lua::Arg a, lua::Arg b, lua::Arg c) {
                // The first argument picks the form. SetPos(10, 20, true) takes x, y and the flag
                // from a, b and c; SetPos(v, true) takes the vector from a and the flag from b,
                // and c is not read. lua_toboolean reads an omitted flag as false.
                if (IsNumber(a))
                    self.SetPos(float(luaL_checknumber(a.L, a.index)), float(luaL_checknumber(b.L, b.index)),
                                lua_toboolean(c.L, c.index));
                else
                    self.SetPos(lua::Stack<Vector2>::Check(a.L, a.index), lua_toboolean(b.L, b.index));
            },
            "(x, y, local bool) or (Vector2, local bool); local or world position with z 0")
        .Method<&LuaItem::GetPos>("GetPos", "(local bool) -> Vector3; local or world position")
        .Method<&LuaItem::GetPosition>("GetPosition", "(local bool) -> x, y, z; GetPos as three numbers")
        .Method(
            "SetRot",
            [](LuaItem& self, lua::Arg a, lua::Arg b, lua::Arg c, lua::Arg d) {
                // Chosen as in SetPos: SetRot(0, 0, 90, false) fills all four arguments, while the
                // Vector3 form has its flag second. Once the first is a number, a missing y or z
                // raises an error.
                if (IsNumber(a))
                    self.SetRot(float(luaL_checknumber(a.L, a.index)), float(luaL_checknumber(b.L, b.index)),
                                float(luaL_checknumber(c.L, c.index)), lua_toboolean(d.L, d.index));
                else
                    self.SetRot(lua::Stack<Vector3>::Check(a.L, a.index), lua_toboolean(b.L, b.index));
            },
            "(x, y, z degrees, local bool) or (Vector3, local bool); local true sets the world angles")
        .Method<&LuaItem::SetRotationZ>("SetRotationZ", "(z degrees); world rotation about the forward axis")
        .Method<&LuaItem::Rotate>("Rotate", "(axis Vector3, angle degrees); in local space")
        .Method<&LuaItem::SetScale>("SetScale", "(s); uniform local scale");
}

// Two indices run through this list: itemIndex is the live item, dataIndex the entry it shows. As
// the list scrolls, the same itemIndex can return with another dataIndex, so an onSetValue
// function has to set everything the row shows and not count on what it held before.
void BindLoopLists(lua_State* L) {
    lua::Class<ItemLoopList, Behaviour>(L, "LoopList")
        .Method<&ItemLoopList::Init>("Init", "(count); sets dataCount and binds the visible window")
        .Method<&ItemLoopList::Release>("Release", "destroys the live items without telling the hooks")
        .Method<&ItemLoopList::SetItem>("SetItem", "(index, object); does nothing")
        .Method<&ItemLoopList::GetItem>("GetItem", "(index) -> nil")
        .Method<&ItemLoopList::LocPos>("LocPos", "(index); scrolls to the entry over the next five frames")
        .Method<&ItemLoopList::RemoveAt>("RemoveAt",
                                         "(live item position); removes it and binds the window again")
        .Method<&ItemLoopList::ResetList>("ResetList", "(count); back to the start with that many entries")
        .Getter(
            "onSetValue", [](ItemLoopList& l) { return l.onSetValue; }, "-> function or nil")
        .Setter(
            "onSetValue",
            [](ItemLoopList& l, lua::Function f) { l.onSetValue = LuaCallback<int, int>(std::move(f)); },
            "function(itemIndex, dataIndex) or nil; binds one live item to one entry")
        .Getter(
            "onBeforeRefresh", [](ItemLoopList& l) { return l.onBeforeRefresh; }, "-> function or nil")
        .Setter(
            "onBeforeRefresh",
            [](ItemLoopList& l, lua::Function f) { l.onBeforeRefresh = LuaCallback<>(std::move(f)); },
            "function() or nil; once per view update, before the onSetValue calls")
        .Field("dataCount", &ItemLoopList::dataCount, "int; the number of entries");

    // onItemInit suits work done once for a live item, onSetValue the work done at each binding.
    // Both belong before Init, since a hook assigned later misses the calls Init has already made.
    lua::Class<LuaLoopList, ItemLoopList>(L, "LuaLoopList")
        .Getter(
            "onItemInit", [](LuaLoopList& l) { return l.onItemInit; }, "-> function or nil")
        .Setter(
            "onItemInit",
            [](LuaLoopList& l, lua::Function f) { l.onItemInit = LuaCallback<int, LuaItem*>(std::move(f)); },
            "function(itemIndex, LuaItem) or nil; called for every new live item");
}

void BindSimpleLists(lua_State* L) {
    // Writing Count makes no items by itself; Init brings the list in line with it. With 3 items,
    // Count = 5 and Init add two, while Count = 2 and Init drop one. Template has to be set before
    // items are made, as they are cloned from it.
    lua::Class<ItemSimpleList, Behaviour>(L, "SimpleListView")
        .Field("Count", &ItemSimpleList::Count, "int; the number of items Init makes")
        .Getter(
            "Template", [](ItemSimpleList& l) { return l.Template.get(); }, "-> LuaItem or nil")
        .Setter(
            "Template", [](ItemSimpleList& l, LuaItem* t) { l.Template = t; },
            "LuaItem; cloned for each item")
        .Method<&ItemSimpleList::Init>("Init", "makes or drops items until there are Count")
        .Method<&ItemSimpleList::SetData>("SetData", "(index, LuaInjector); the Data of the item at index")
        .Method<&ItemSimpleList::GetData>("GetData", "(index) -> LuaInjector or nil")
        .Method<&ItemSimpleList::GetItem>("GetItem", "(index) -> LuaItem or nil")
        .Method<&ItemSimpleList::DynamicAddItem>("DynamicAddItem", "-> LuaItem; one more item at the end")
        .Method<&ItemSimpleList::DynamicRemoveItem>("DynamicRemoveItem",
                                                    "(LuaItem); removes it, the items behind move up")
        .Method<&ItemSimpleList::ClearItems>("ClearItems", "Count 0 and no items");

    // Each hook is a single slot, so two script modules can't both listen on one list: the later
    // assignment replaces the earlier.
    lua::Class<LuaSimpleList, ItemSimpleList>(L, "LuaSimpleList")
        .Getter(
            "OnItemAddAction", [](LuaSimpleList& l) { return l.OnItemAddAction; }, "-> function or nil")
        .Setter(
            "OnItemAddAction",
            [](LuaSimpleList& l, lua::Function f) {
                l.OnItemAddAction = LuaCallback<LuaItem*>(std::move(f));
            },
            "function(LuaItem) or nil; after an item is added")
        .Getter(
            "OnItemRemoveAction", [](LuaSimpleList& l) { return l.OnItemRemoveAction; }, "-> function or nil")
        .Setter(
            "OnItemRemoveAction",
            [](LuaSimpleList& l, lua::Function f) {
                l.OnItemRemoveAction = LuaCallback<LuaItem*>(std::move(f));
            },
            "function(LuaItem) or nil; after an item is removed");
}

// A callback member of the handler, read and written as a Lua function; nil clears it.
template <class... A, class F>
void Callback(lua::Class<EventHandler, Behaviour>& cls, const char* name, F EventHandler::*member,
              const char* note) {
    // The explicit template arguments all go to A, the parameters the script function gets, and F
    // is deduced from the member pointer. The lambdas capture that pointer by value because they
    // are called after this function has returned.
    cls.Getter(
           name, [member](EventHandler& h) { return h.*member; }, "-> function or nil")
        .Setter(
            name, [member](EventHandler& h, lua::Function f) { h.*member = LuaCallback<A...>(std::move(f)); },
            note);
}

// mScrollRect crosses as a ScrollRect, so that class has to be known to the state. The check
// leaves an earlier, fuller binding alone.
void BindEventHandler(lua_State* L) {
    // The widget family binds the scroll view with its members when it has them.
    if (!Bound<ScrollRect>(L)) lua::Class<ScrollRect, Behaviour>(L, "ScrollRect");

    // A named object, because Callback takes the class by non-const reference, which can't bind to
    // a temporary.
    lua::Class<EventHandler, Behaviour> cls(L, "EventHandler");
    Callback<>(cls, "onBeginDrag", &EventHandler::onBeginDrag,
               "function() or nil; the drag left its 35 px circle");
    // onDrag gets a movement, whereas OnDragAction gets a position: a move from (100, 200) to
    // (110, 195) is 10, -5 here and 110, 195 there.
    Callback<float, float>(cls, "onDrag", &EventHandler::onDrag,
                           "function(dx, dy pixels) or nil; each drag event");
    Callback<float, float>(cls, "onEndDrag", &EventHandler::onEndDrag, "function(dx, dy pixels) or nil");
    Callback<>(cls, "onClick", &EventHandler::onClick, "function() or nil");
    Callback<>(cls, "onDrop", &EventHandler::onDrop, "function() or nil");
    Callback<>(cls, "onDoubleClick", &EventHandler::onDoubleClick,
               "function() or nil; two clicks within 0.5 s of real time");
    Callback<float, float>(cls, "OnBeginDragAction", &EventHandler::OnBeginDragAction,
                           "function(x, y screen pixels) or nil");
    Callback<float, float>(cls, "OnDragAction", &EventHandler::OnDragAction,
                           "function(x, y screen pixels) or nil");
    Callback<float, float>(cls, "OnEndDragAction", &EventHandler::OnEndDragAction,
                           "function(x, y screen pixels) or nil");
    // The getter uses get() to hand out the plain ScrollRect pointer instead of the member that
    // holds it.
    cls.Getter(
           "mScrollRect", [](EventHandler& h) { return h.mScrollRect.get(); }, "-> ScrollRect or nil")
        .Setter(
            "mScrollRect", [](EventHandler& h, ScrollRect* s) { h.mScrollRect = s; },
            "ScrollRect or nil; also gets every drag event");
}

}  // namespace

// A free function declared in BindLists.h, unlike the LuaBindings members that bind the other
// families. Rows come first, as the lists hand them out.
void BindLists(lua_State* L) {
    BindItems(L);
    BindLoopLists(L);
    BindSimpleLists(L);
    BindEventHandler(L);
}
