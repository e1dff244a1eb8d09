/*
 * Shows a long list through a small window of item objects and reuses them as it scrolls. Changes
 * to the entries go through UpdateView, which recomputes the window, matches the number of objects
 * to it and rebinds them; scrolling goes through ScrollUpdate, which rebinds just the objects
 * whose entry changed. Both share the hidden counts, and KeepSize turns these into padding so the
 * content keeps its full length. Init has to run before entries are added, as it measures the
 * viewport and the template. Derived classes override SetData to fill an item.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/CachedClone.h"
#include "framework/EventDispatcher.h"
#include "framework/EzDebug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/ListViewItem.h"
#include "ui/ListViewSizeKeeper.h"

// A list of same-sized entries that keeps item objects only for the entries in
// view; the container's size keeper pads for the hidden ones.
template <class TItem, class TData>
class ListView : public platform::Behaviour {
public:
    platform::Ref<TItem> templateViewItem;
    // Changing it directly leaves the view as it was; Add and the remove methods refresh it.
    std::vector<TData> data;
    // Kept in sibling order: after a refresh components[i] shows entry topHiddenItems + i.
    std::vector<platform::Ref<TItem>> components;
    float scrollHeight = 0, scrollWidth = 0;
    // 0 or less takes the template's size.
    float itemHeight = 0, itemWidth = 0;
    // After a refresh the top hidden, visible and bottom hidden counts add up to the number of
    // entries.
    int maxVisibleItems = 0, visibleItems = 0, topHiddenItems = 0, bottomHiddenItems = 0;
    bool isInited = false;
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::RectTransform> container;
    platform::Ref<ListViewSizeKeeper> sizeKeeper;

    // Waking comes from the content's templates, so a bad template is logged, not thrown through.
    void Awake() override {
        try {
            Init();
        } catch (const std::exception& e) {
            EzDebug::LogException(e);
        }
    }

    void Init() {
        if (isInited) return;
        if (!templateViewItem)
            throw std::logic_error("templateViewItem is null. Set component of type " +
                                   event_detail::TypeName(typeid(TItem)) + " to templateViewItem.");
        // Set after the template check, so a failed Init can be called again once a template is
        // there.
        isInited = true;
        if (scrollRect)
            scrollRect->onValueChanged().AddListener([self = platform::Ref<ListView>(this)](platform::Vector2) {
                // The Ref is tested because the scroll view can outlive the list.
                if (self) self->ScrollUpdate();
            });
        // Found before the sizes, as IsHorizontal reads it; without one the list is vertical and
        // unspaced.
        sizeKeeper = container ? container->GetComponent<ListViewSizeKeeper>() : nullptr;
        if (scrollRect) {
            platform::Rect view = static_cast<platform::RectTransform*>(scrollRect->transform())->rect();
            scrollHeight = view.height;
            scrollWidth = view.width;
            platform::Rect tpl = templateViewItem->RectTransform()->rect();
            if (itemHeight <= 0) itemHeight = tpl.height;
            if (itemWidth <= 0) itemWidth = tpl.width;
            float along = IsHorizontal() ? itemWidth : itemHeight;
            // A viewport 500 high with items 120 high fits 5 after rounding up; one more covers
            // the moment when both edges cut through an entry, making 6.
            int fit = along > 0 ? static_cast<int>(std::ceil(ScrollSize() / along)) : 1;
            maxVisibleItems = std::max(fit, 1) + 1;
        }
        templateViewItem->gameObject()->SetActive(false);
    }

    int Add(TData item) {
        if constexpr (requires { item == nullptr; })
            if (item == nullptr) throw std::invalid_argument("Item is null. (Parameter 'item')");
        data.push_back(std::move(item));
        UpdateView();
        return static_cast<int>(data.size()) - 1;
    }
    void Add(const std::vector<TData>& items) {
        data.insert(data.end(), items.begin(), items.end());
        UpdateView();
    }
    // Removes the first equal entry and returns the index it had, or -1 when there is none.
    int Remove(const TData& item) {
        auto at = std::find(data.begin(), data.end(), item);
        if (at == data.end()) return -1;
        int index = static_cast<int>(at - data.begin());
        RemoveAt(index);
        return index;
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= Entries()) return;
        data.erase(data.begin() + index);
        UpdateView();
    }

    // Moves as little as needed, and not at all for an entry in full view. With unspaced items of
    // 100 in a viewport of 300 scrolled to 50, entries 1 and 2 are whole: ScrollTo(0) goes to 0
    // and ScrollTo(3) to 100.
    void ScrollTo(int index) {
        if (!scrollRect) return;
        if (index < GetFirstVisibleIndex(true))
            set_ScrollValue(GetItemPosition(index));
        else if (index > GetLastVisibleIndex(true))
            set_ScrollValue(GetItemPositionBottom(index));
    }
    int GetNearestItemIndex() const {
        int v = static_cast<int>(std::round(Steps(ScrollValue())));
        // The upper bound applies first, so an empty list gives 0 rather than -1.
        return std::max(0, std::min(v, Entries() - 1));
    }
    void ForEachComponent(const std::function<void(TItem*)>& action) const {
        for (const auto& c : components)
            if (c) action(c.get());
    }

    float ScrollValue() const {
        platform::RectTransform* content = Content();
        if (!content) return 0;
        platform::Vector2 p = content->anchoredPosition();
        // Content moves left or up as the list scrolls, hence the signs; a pull past the start
        // counts as 0.
        return IsHorizontal() ? std::max(0.0f, -p.x) : std::max(0.0f, p.y);
    }
    void set_ScrollValue(float value) {
        platform::RectTransform* content = Content();
        if (!content) return;
        platform::Vector2 p = content->anchoredPosition();
        float& axis = IsHorizontal() ? p.x : p.y;
        float target = IsHorizontal() ? -value : value;
        if (std::abs(axis - target) <= 0.1f) return;
        axis = target;
        content->set_anchoredPosition(p);
        // Called directly so the window is up to date on return.
        ScrollUpdate();
    }

protected:
    // Binds one item object to one entry.
    virtual void SetData(TItem*, const TData&) {}
    // The scroll value at which the entry's far edge meets the viewport's far edge.
    virtual float GetItemPositionBottom(int index) const { return GetItemPosition(index) + ItemSize() - ScrollSize(); }

    // Stops one spacing short, so the gap before the entry shows: size 100 and spacing 10 put
    // entry 2 at 210.
    float GetItemPosition(int index) const { return ItemSize() * static_cast<float>(index) - Spacing(); }

    int GetFirstVisibleIndex(bool strict) const {
        float v = Steps(ScrollValue());
        int first = std::max(0, static_cast<int>(strict ? std::ceil(v) : std::floor(v)));
        // Capped so the window stays inside the data: with 20 entries and 6 visible, at most 14.
        // It reads visibleItems, which therefore has to be set first.
        return strict ? first : std::min(first, std::max(0, Entries() - visibleItems));
    }
    int GetLastVisibleIndex(bool strict) const {
        float v = Steps(ScrollValue() + ScrollSize());
        return static_cast<int>(strict ? std::floor(v) : std::ceil(v)) - 1;
    }

    void UpdateView() {
        int n = Entries();
        // Without a scroll view every entry gets an object.
        visibleItems = scrollRect && n > 0 && maxVisibleItems < n ? maxVisibleItems : n;
        if (scrollRect) {
            UpdateHidden();
            if (visibleItems + topHiddenItems > n) visibleItems = n - topHiddenItems;
            bottomHiddenItems = std::max(0, n - visibleItems - topHiddenItems);
        } else {
            topHiddenItems = 0;
            bottomHiddenItems = n - visibleItems;
        }
        UpdateComponentsCount();
        for (int i = 0; i < static_cast<int>(components.size()); ++i) Bind(components[i].get(), topHiddenItems + i);
        KeepSize();
        float bottom = n == 0 ? 0 : std::max(0.0f, GetItemPositionBottom(n - 1));
        // After a removal the scroll can lie past the new end; 10 unspaced entries of 100 in a
        // viewport of 300 allow 700 at most.
        if (ScrollValue() > bottom) set_ScrollValue(bottom);
    }

    void ScrollUpdate() {
        int oldTop = topHiddenItems;
        // Dead references go first, since Jump dereferences each object while sorting.
        std::erase_if(components, [](const auto& c) { return !c; });
        UpdateHidden();
        int top = topHiddenItems;
        if (!components.empty() && top != oldTop) {
            if (top == oldTop - 1) {
                auto last = components.back();
                components.pop_back();
                components.insert(components.begin(), last);
                if (last) last->transform()->SetAsFirstSibling();
                Bind(last.get(), top);
            } else if (top == oldTop + 1) {
                auto first = components.front();
                components.erase(components.begin());
                components.push_back(first);
                if (first) first->transform()->SetAsLastSibling();
                // With 6 visible and top going from 3 to 4, the object of entry 3 moves to the end
                // and gets 6 + 4 - 1 = 9.
                Bind(first.get(), visibleItems + top - 1);
            } else {
                Jump(oldTop, top);
            }
        }
        KeepSize();
    }

private:
    bool IsHorizontal() const { return sizeKeeper && sizeKeeper->isHorizontal; }
    float Spacing() const { return sizeKeeper ? sizeKeeper->GetSpacing() : 0; }
    float ItemSize() const { return (IsHorizontal() ? itemWidth : itemHeight) + Spacing(); }
    float ScrollSize() const { return IsHorizontal() ? scrollWidth : scrollHeight; }
    // Entries covered by a scroll distance; a list without an item size has none to count.
    float Steps(float distance) const { return ItemSize() > 0 ? distance / ItemSize() : 0; }
    int Entries() const { return static_cast<int>(data.size()); }
    platform::RectTransform* Content() const { return scrollRect ? scrollRect->content() : nullptr; }

    void UpdateHidden() {
        int n = Entries();
        topHiddenItems = GetFirstVisibleIndex(false);
        if (topHiddenItems > n - 1) topHiddenItems = std::max(0, n - 2);
        bottomHiddenItems = std::max(0, n - visibleItems - topHiddenItems);
    }

    void Bind(TItem* item, int index) {
        if (!item || index < 0 || index >= Entries()) return;
        // Written before SetData, so an override can read the item's index.
        item->Index = index;
        SetData(item, data[index]);
    }

    void UpdateComponentsCount() {
        std::erase_if(components, [](const auto& c) { return !c; });
        while (static_cast<int>(components.size()) < visibleItems) {
            TItem* item = CachedClone::Clone(templateViewItem.get());
            // A failed clone ends the refill with fewer objects than visibleItems; going on could
            // loop forever.
            if (!item) return;
            // -1 marks an object bound to no entry.
            item->Index = -1;
            item->transform()->SetAsLastSibling();
            components.emplace_back(item);
        }
        while (static_cast<int>(components.size()) > visibleItems) {
            TItem* item = components.back().get();
            item->Index = -1;
            CachedClone::RemoveClone(item->gameObject(), false);
            components.pop_back();
        }
    }

    // The window moved by more than one: reuse the objects that left it for the entries that came in.
    void Jump(int oldTop, int top) {
        // With 6 visible and top going from 0 to 3, entries 6, 7 and 8 come in and the objects of
        // 0, 1 and 2 take them; sorting by Index then restores the order.
        int end = top + visibleItems, oldEnd = oldTop + visibleItems;
        std::vector<int> entered;
        for (int i = top; i < end; ++i)
            if (i < oldTop || i >= oldEnd) entered.push_back(i);
        size_t next = 0;
        for (auto& c : components)
            if (c && (c->Index < top || c->Index >= end) && next < entered.size()) Bind(c.get(), entered[next++]);
        std::stable_sort(components.begin(), components.end(),
                         [](const auto& a, const auto& b) { return a->Index < b->Index; });
        for (auto& c : components) c->transform()->SetAsLastSibling();
    }

    void KeepSize() {
        if (!sizeKeeper) return;
        // Three entries hidden above, at 110 each with their spacing, pad 330.
        sizeKeeper->SetPadding(topHiddenItems > 0 ? ItemSize() * static_cast<float>(topHiddenItems) : 0,
                               bottomHiddenItems > 0 ? ItemSize() * static_cast<float>(bottomHiddenItems) : 0);
        sizeKeeper->UpdateSizeAndElements();
    }
};
