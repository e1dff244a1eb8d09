#pragma once
#include <algorithm>
#include <vector>

#include "framework/CachedClone.h"
#include "framework/EzDebug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

// A list that holds exactly `Count` items cloned from a template, each knowing
// its position. Removed items go back to the clone pool.
template <class TItem, class TData>
class SimpleListView : public platform::Behaviour {
public:
    int Count = 0;
    platform::Ref<TItem> Template;

    // Makes or drops items until there are `Count`.
    void Init() { UpdateItemsCount(); }

    void SetData(int index, TData data) {
        if (TItem* item = GetItem(index)) item->set_Data(std::move(data));
    }
    TData GetData(int index) const {
        TItem* item = GetItem(index);
        return item ? item->Data() : TData{};
    }
    TItem* GetItem(int index) const {
        if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
        return _items[index].get();
    }
    int ItemCount() const { return static_cast<int>(_items.size()); }

    TItem* DynamicAddItem() {
        ++Count;
        return AddItem();
    }
    // The items behind the removed one move up a place.
    void DynamicRemoveItem(TItem* item) {
        auto at = std::find_if(_items.begin(), _items.end(), [item](const auto& r) { return r.get() == item; });
        if (!item || at == _items.end()) {
            EzDebug::LogError("SimpleListView: the item to remove is not in the list");
            return;
        }
        int last = std::min(Count, static_cast<int>(_items.size()));
        for (int i = item->Index; i >= 0 && i < last; ++i)
            if (TItem* behind = _items[i].get()) behind->Index -= 1;
        --Count;
        RemoveItem(item);
    }
    void ClearItems() {
        Count = 0;
        UpdateItemsCount();
    }

protected:
    virtual void OnItemAdd(TItem*) {}
    virtual void OnItemRemove(TItem*) {}

    TItem* AddItem() {
        TItem* item = CachedClone::Clone(Template.get());
        if (!item) {
            EzDebug::LogError("SimpleListView: no item template to clone");
            return nullptr;
        }
        item->Index = static_cast<int>(_items.size());
        item->transform()->SetAsLastSibling();
        _items.emplace_back(item);
        OnItemAdd(item);
        return item;
    }
    void RemoveItem(TItem* item) {
        item->Index = -1;
        CachedClone::RemoveClone(item->gameObject(), false);
        std::erase_if(_items, [item](const auto& r) { return r.get() == item; });
        OnItemRemove(item);
    }
    void UpdateItemsCount() {
        // Items destroyed with their scene leave the list first.
        std::erase_if(_items, [](const auto& r) { return !r; });
        int want = std::max(Count, 0);
        while (static_cast<int>(_items.size()) < want)
            if (!AddItem()) return;  // without a template the list stays short rather than spin
        while (static_cast<int>(_items.size()) > want) RemoveItem(_items.back().get());
    }

    std::vector<platform::Ref<TItem>> _items;
};
