/*
 * Awake finds the scroll view and layout group, measures a row and starts a routine that builds
 * the first view at the end of the frame. Init, RemoveAt, ResetList and scrolling lead to
 * UpdateView, which clamps the window, pads for the hidden rows, matches the number of live items
 * and hands each to onSetValue. The shared state is m_startIndex: the live item at position i
 * shows entry m_startIndex + i.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "framework/CachedClone.h"
#include "framework/EzDebug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// A scroll view over a long list that keeps only the items the viewport can
// show (plus a cache row) alive. The rows outside the window are stood in for
// by the layout group's padding, so the content keeps the size of the whole
// list; scrolling past a row moves the window and binds the items anew.
// TItem is a component with an int `Index`.
template <class TItem>
class LoopList : public platform::Behaviour {
public:
    // With m_startIndex 6, the item at position 2 is reported as (2, 8).
    std::function<void(int itemIndex, int dataIndex)> onSetValue;
    std::function<void()> onBeforeRefresh;
    int dataCount = 0;
    // Entry shown by the first live item; UpdateView rounds it down to the start of a row.
    int m_startIndex = 0;
    platform::Ref<platform::RectTransform> viewRect;
    platform::Ref<platform::RectTransform> contentRect;
    platform::Ref<platform::ScrollRect> m_scroll;
    platform::Ref<TItem> itemTemplate;
    std::vector<platform::Ref<TItem>> items;
    platform::Ref<platform::LayoutGroup> m_layoutGroup;
    // Taken in Awake before UpdateView overwrites the group's padding, so repeated updates do not
    // add up.
    platform::RectOffset originPadding;
    bool m_isHorizontal = false;
    int m_locUpdateCount = 0;
    int m_tempLocIdx = -1;
    // Whole units one row takes along the scroll axis. It is a divisor in VisibleRows and
    // OnValueChanged, so Ready() must hold before either uses it.
    int itemSpace = 0;
    int visableItemCount = 0;

    int ConstraintCount() const {
        // Only a grid puts several items in a row. The minimum of 1 keeps the divisions by this
        // count valid.
        auto* grid = dynamic_cast<platform::GridLayoutGroup*>(m_layoutGroup.get());
        return grid ? std::max(grid->constraintCount(), 1) : 1;
    }
    int DataUnitCount() const { return CeilDiv(dataCount, ConstraintCount()); }
    // One spare row plus the entries of a partly filled last row: 20 entries at 3 per row give 3 +
    // 2 = 5, which CacheUnitCount rounds up to 2 rows.
    int CacheCount() const { return ConstraintCount() + dataCount % ConstraintCount(); }
    int CacheUnitCount() const { return CeilDiv(CacheCount(), ConstraintCount()); }
    float ViewSize() const { return SizeOf(viewRect.get()); }
    float ContentSize() const { return SizeOf(contentRect.get()); }

    // A failed check returns before setUp_ is set, and Ready() then keeps the list idle.
    void Awake() override {
        m_scroll = GetComponent<platform::ScrollRect>();
        if (!m_scroll) {
            EzDebug::LogError("LoopList: no scroll view");
            return;
        }
        if (m_scroll->horizontal() && m_scroll->vertical()) {
            EzDebug::LogError("can not horizontal and vertical");
            return;
        }
        if (!m_layoutGroup) m_layoutGroup = gameObject()->template GetComponentInChildren<platform::LayoutGroup>(true);
        if (!m_layoutGroup) {
            EzDebug::LogError("LoopList: no layout group");
            return;
        }
        originPadding = m_layoutGroup->padding();
        if (!viewRect) viewRect = dynamic_cast<platform::RectTransform*>(transform());
        if (!contentRect) contentRect = dynamic_cast<platform::RectTransform*>(m_layoutGroup->transform());
        m_isHorizontal = m_scroll->horizontal();
        itemSpace = MeasureItemSpace();
        setUp_ = true;
        StartCoroutine(StartStep());
    }
    void OnEnable() override {
        // Zero means not subscribed, so enabling twice adds one listener and OnDisable removes
        // exactly that one.
        if (m_scroll && !listening_)
            listening_ = m_scroll->onValueChanged().AddListener([this](platform::Vector2 v) { OnValueChanged(v); });
    }
    void OnDisable() override {
        if (m_scroll && listening_) m_scroll->onValueChanged().RemoveListener(listening_);
        listening_ = 0;
    }
    void LateUpdate() override {
        if (m_locUpdateCount <= 0) return;
        // The same target is applied in each of the five rounds; a new LocPos call replaces it and
        // restarts the count.
        RealLoc(m_tempLocIdx);
        --m_locUpdateCount;
    }

    void Init(int count) {
        dataCount = count;
        // A count given before set-up is kept, and StartStep builds the view from it.
        if (!Ready()) return;
        visableItemCount = VisibleRows();
        UpdateView();
    }
    // Drops the items without telling the hooks; nothing else changes.
    void Release() {
        for (auto& item : items)
            if (item) platform::Engine::Current()->Destroy(item->gameObject());
        items.clear();
    }
    void SetItem(int, platform::Object*) {}
    platform::Object* GetItem(int) { return nullptr; }
    // Scrolls to the entry over the next frames, while the layout settles.
    void LocPos(int index) {
        m_locUpdateCount = 5;
        m_tempLocIdx = index;
    }
    void RemoveAt(int index) {
        RemoveItem(index);
        UpdateView();
    }
    void ResetList(int count) {
        if (contentRect) contentRect->set_anchoredPosition({0, 0});
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[i]) platform::Engine::Current()->Destroy(items[i]->gameObject());
            // Unlike Release, this tells the hook about every position, in ascending order and
            // while the vector still has its full length.
            OnItemRemove(i);
        }
        items.clear();
        dataCount = count;
        m_startIndex = 0;
        UpdateView();
    }

protected:
    virtual void OnItemAdd(int, TItem*) {}
    virtual void OnItemRemove(int) {}

    void UpdateView() {
        if (!Ready()) return;
        int cc = ConstraintCount(), rows = DataUnitCount(), cacheRows = CacheUnitCount();
        // Stops the window at the last rows. With 20 entries at 3 per row, 2 visible rows and 2
        // cache rows, the last start row is 7 - 2 - 2 = 3, so m_startIndex is at most 9.
        int row = std::max(0, std::min(m_startIndex / cc, rows - visableItemCount - cacheRows));
        m_startIndex = row * cc;
        int before = row * itemSpace;
        // Room for the rows behind the window. In the same list with rows of 50 and start row 1 it
        // is 50 * 5 - 50 - 100 = 100, the two rows not alive.
        int after = std::max(0, itemSpace * (rows - cacheRows) - row * itemSpace - itemSpace * visableItemCount);
        const platform::RectOffset& o = originPadding;
        if (m_isHorizontal)
            m_layoutGroup->set_padding({o.left + before, after - o.right, o.top, o.bottom});
        else
            m_layoutGroup->set_padding({o.left, o.right, before, after});

        // Spare row, visible rows and the remainder: 3 + 6 + 2 = 11 items for those 20 entries.
        // From the last start 9 they end exactly at entry 19, so no item is bound past the data.
        // Change this together with the clamp above.
        int wanted = std::min(dataCount, cc + visableItemCount * cc + dataCount % cc);
        // A missing template makes AddItem fail each time, so the loop has to stop there.
        while (static_cast<int>(items.size()) < wanted)
            if (!AddItem()) break;
        // Going from the back keeps the remaining positions valid while items are erased.
        for (int i = static_cast<int>(items.size()) - 1; i >= std::max(wanted, 0); --i) RemoveItem(i);

        if (onBeforeRefresh) onBeforeRefresh();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (!onSetValue) break;
            // Written before the hook runs, so the hook can read the entry from the item too.
            if (items[i]) items[i]->Index = m_startIndex + i;
            onSetValue(i, m_startIndex + i);
        }
    }
    void RealLoc(int index) {
        if (!m_scroll) return;
        int rows = DataUnitCount();
        // Rounds down to the entry's row: entry 8 at 3 per row is row 2, and of 7 rows the share
        // is 2 / 7. Vertical positions count from the bottom, hence 1 - share below.
        float share = rows > 0 ? std::floor(static_cast<float>(index) / ConstraintCount()) / rows : 0;
        m_scroll->set_normalizedPosition(m_isHorizontal ? platform::Vector2{share, 1}
                                                        : platform::Vector2{1, 1 - share});
    }
    TItem* AddItem() {
        TItem* item = CachedClone::Clone(itemTemplate.get());
        if (!item) {
            EzDebug::LogError("LoopList: no item template to clone");
            return nullptr;
        }
        platform::Transform* t = item->transform();
        t->SetParent(itemTemplate->transform()->parent(), true);
        t->set_localPosition({0, 0, 0});
        t->set_localScale({1, 1, 1});
        // Keeps the sibling order, and with it the layout order, equal to the order in `items`.
        t->SetAsLastSibling();
        int index = static_cast<int>(items.size());
        item->Index = index;
        // The hook runs before the item is stored, so `items` does not hold it yet.
        OnItemAdd(index, item);
        items.emplace_back(item);
        return item;
    }
    void RemoveItem(int index) {
        if (index < 0 || index >= static_cast<int>(items.size()))
            throw std::out_of_range("LoopList: no live item at that position");
        if (items[index]) platform::Engine::Current()->Destroy(items[index]->gameObject());
        items.erase(items.begin() + index);
        // By now the item is gone from `items`, and a later one may have moved into this position.
        OnItemRemove(index);
    }
    void OnValueChanged(platform::Vector2 pos) {
        if (!Ready()) return;
        // Brings both axes to 1 at the start of the list and 0 at its end.
        float f = m_isHorizontal ? 1 - pos.x : pos.y;
        float content = ContentSize(), view = ViewSize();
        // Distance scrolled from the start. Content 350, view 100 and f 0.6 give 350 - 150 - 100 =
        // 100; with rows of 50 that is row 2, or entry 6 at 3 per row.
        float scrolled = content - (content - view) * f - view;
        // Pulling past the start makes the distance negative, so the index is held at 0.
        int start = std::max(0, static_cast<int>(std::floor(scrolled / itemSpace)) * ConstraintCount());
        // Movement within a row needs no new binding.
        if (start == m_startIndex) return;
        m_startIndex = start;
        UpdateView();
    }

private:
    // A list that failed its set-up, or whose rows have no size, does nothing.
    bool Ready() const { return setUp_ && itemSpace > 0 && m_layoutGroup; }
    int VisibleRows() const {
        return static_cast<int>(std::ceil(ViewSize() / static_cast<float>(itemSpace)));
    }
    static int CeilDiv(int a, int b) { return static_cast<int>(std::ceil(static_cast<float>(a) / b)); }
    float SizeOf(const platform::RectTransform* r) const {
        if (!r) return 0;
        return m_isHorizontal ? r->rect().width : r->rect().height;
    }
    int MeasureItemSpace() const {
        int axis = m_isHorizontal ? 0 : 1;
        if (auto* grid = dynamic_cast<platform::GridLayoutGroup*>(m_layoutGroup.get())) {
            float cell = axis ? grid->cellSize().y : grid->cellSize().x;
            float gap = axis ? grid->spacing().y : grid->spacing().x;
            // The fraction is dropped: a cell of 100.5 with a gap of 5 counts as 105.
            return static_cast<int>(cell + gap);
        }
        auto* element = itemTemplate ? itemTemplate->template GetComponent<platform::LayoutElement>() : nullptr;
        // Without a layout element the row size is unknown; 0 makes Ready() refuse.
        if (!element) return 0;
        if (m_isHorizontal) return static_cast<int>(element->preferredWidth());
        auto* line = dynamic_cast<platform::HorizontalOrVerticalLayoutGroup*>(m_layoutGroup.get());
        return static_cast<int>(element->preferredHeight() + (line ? line->spacing() : 0));
    }
    // Counts the visible rows from the viewport size at the end of the frame, replacing any count
    // Init made earlier.
    platform::Routine StartStep() {
        co_await platform::EndOfFrame{};
        if (!Ready()) co_return;
        visableItemCount = VisibleRows();
        UpdateView();
    }

    bool setUp_ = false;
    int listening_ = 0;
};
