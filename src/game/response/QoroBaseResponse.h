#pragma once
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/response/RecordPool.h"

namespace QoroGame {

class QoroBaseResponse;
using ResponsePtr = std::shared_ptr<QoroBaseResponse>;
using RecordArray = std::optional<std::vector<ResponsePtr>>;

// Buffers of record lists. A record going away leaves the buffer of its list
// here, emptied, and the next list to start takes it: the lists of a move
// reuse those of the moves before it instead of going to the heap. Per thread,
// like the record pool, and off where the pool is.
class RecordLists {
  public:
    // Room for the usual children of a move (its card's move, streak and
    // flips) at once, rather than growing through 1, 2 and 4.
    static constexpr std::size_t kCapacity = 4;
    // A rare long list is not kept: its buffer would stay taken for good.
    static constexpr std::size_t kMaxKeptCapacity = 32;
    static constexpr unsigned kKeep = 256;

    // An empty list with room for kCapacity records.
    static std::vector<ResponsePtr> Take();
    // Empties the list and keeps its buffer if its room is between those two.
    static void Give(std::vector<ResponsePtr>& list) noexcept;
};

// A lazy walk over a response tree: each MoveNext yields one record and the
// walk goes no further than asked. Walks cannot be restarted.
class ResponseEnumerator {
  public:
    using Step = std::function<bool(ResponsePtr& out)>;
    explicit ResponseEnumerator(Step step) : step_(std::move(step)) {}

    bool MoveNext();
    const ResponsePtr& Current() const { return current_; }
    [[noreturn]] void Reset();

    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ResponsePtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const ResponsePtr*;
        using reference = const ResponsePtr&;
        explicit iterator(ResponseEnumerator* e = nullptr) : e_(e) {}
        reference operator*() const { return e_->Current(); }
        iterator& operator++() {
            if (!e_->MoveNext()) e_ = nullptr;
            return *this;
        }
        bool operator==(const iterator& o) const { return e_ == o.e_; }

      private:
        ResponseEnumerator* e_;
    };
    iterator begin() { return MoveNext() ? iterator(this) : iterator(); }
    iterator end() { return iterator(); }

  private:
    Step step_;
    ResponsePtr current_;
    bool done_ = false;
};

// The record classes that the rules tell apart while they serve a request;
// every other class answers Other. A tagged class is final, so its tag alone
// says the class.
enum class RecordKind : unsigned char {
    Other,
    EliminateCard,
    SupplyCard,
    ActiveWindmillCard,
    UndoActiveWindmillCard,
    FlipCard,
    FlipBonusCard,
    FlipSuperCard
};

template <class T>
concept TaggedRecord = std::is_final_v<T> && requires {
    T::kKind;
};

// A node of a response tree: the scripts replay the records as animations,
// and undo reads the records a move left behind. Records are shared, never copied.
class QoroBaseResponse {
  public:
    virtual ~QoroBaseResponse() {
        if (ChildOpList) RecordLists::Give(*ChildOpList);
    }

    int OpType;               // OperationType
    int EventType;            // GameEventType
    RecordArray ChildOpList;  // absent until the first child

    // Inline: most calls pass a record just made, or the absent move of a table that did not slide.
    void AddChildOp(ResponsePtr op) {
        if (!op) return;
        if (!ChildOpList) ChildOpList.emplace(RecordLists::Take());
        ChildOpList->push_back(std::move(op));
    }
    // The first direct child of that record class, or null.
    template <class T>
    std::shared_ptr<T> FirstChild() const;
    virtual RecordKind Kind() const { return RecordKind::Other; }
    // The record's class name, for the log.
    virtual const char* ClassName() const = 0;
    std::string ToString() const;

    // Depth-first from this record (see DepthFirstTravel). The record itself
    // comes as a handle that does not own it, the caller holding it already:
    // a record keeps no handle to itself, which would slow every release.
    ResponseEnumerator GetEnumerator() { return DepthFirstTravel(ResponsePtr(ResponsePtr(), this)); }

    // Explicit stack: children pushed first to last, so the last child's
    // subtree comes before the first child's.
    static ResponseEnumerator DepthFirstTravel(ResponsePtr root);
    // Pre-order, children first to last.
    static ResponseEnumerator DepthFirstTravelRecursion(ResponsePtr root);
    static ResponseEnumerator BreadthFirstTravel(ResponsePtr root);
    // Level by level, starting with the given records.
    static ResponseEnumerator BreadthFirstTravel(const std::vector<ResponsePtr>& list);
    static ResponseEnumerator BreadthFirstTravelRecursion(ResponsePtr op);

  protected:
    QoroBaseResponse(int opType, int eventType) : OpType(opType), EventType(eventType) {}
};

// The record as class T, or null: a tag test for the tagged classes, a
// dynamic cast for the others.
template <class T, class R>
requires std::is_base_of_v<QoroBaseResponse, std::remove_const_t<R>>
auto RecordCast(R* record) {
    using Out = std::conditional_t<std::is_const_v<R>, const T, T>;
    if constexpr (TaggedRecord<T>)
        return record && record->Kind() == T::kKind ? static_cast<Out*>(record) : nullptr;
    else
        return dynamic_cast<Out*>(record);
}
template <class T>
std::shared_ptr<T> RecordCast(const ResponsePtr& record) {
    if constexpr (TaggedRecord<T>)
        return record && record->Kind() == T::kKind ? std::static_pointer_cast<T>(record) : nullptr;
    else
        return std::dynamic_pointer_cast<T>(record);
}

template <class T>
std::shared_ptr<T> QoroBaseResponse::FirstChild() const {
    if (ChildOpList)
        for (const ResponsePtr& child : *ChildOpList)
            if (auto found = RecordCast<T>(child)) return found;
    return nullptr;
}

}  // namespace QoroGame
