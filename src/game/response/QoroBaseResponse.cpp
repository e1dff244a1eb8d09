/*
 * Implements the lazy walks over response trees and the per-thread reuse of record-list buffers. A
 * travel function packs its pending records into shared state captured by a step function, and
 * ResponseEnumerator runs that step once per MoveNext. The orders differ only in the container
 * that holds the pending records.
 */
#include "game/response/QoroBaseResponse.h"

#include <stdexcept>
#include <utility>

#include "framework/EzListPool.h"
#include "framework/EzQueuePool.h"
#include "framework/EzStackPool.h"
#include "game/response/GameEventType.h"
#include "platform/text/Format.h"

namespace QoroGame {

bool ResponseEnumerator::MoveNext() {
    if (done_) return false;
    if (step_(current_)) return true;
    done_ = true;
    current_.reset();
    // Drops the closure and with it the walk's state. From here done_ must stay set, since calling
    // the empty function would throw.
    step_ = nullptr;
    return false;
}

// The steps consume their state as they go, so a second walk needs a new enumerator.
void ResponseEnumerator::Reset() {
    throw std::logic_error("a response walk cannot be restarted");
}

namespace {
// A stack of emptied buffers: slots below count are in use, and the last one given is taken first.
struct SpareLists {
    std::vector<ResponsePtr> lists[RecordLists::kKeep];
    unsigned count = 0;
    ~SpareLists();
};
thread_local SpareLists t_spare;
// Set when the thread's spare lists are gone: lists of records released
// later (by the destructors of statics) free their own buffers.
constinit thread_local bool t_spareGone = false;
// The body runs before the members are destroyed, so the flag is already up while the buffers go.
SpareLists::~SpareLists() {
    t_spareGone = true;
}
}  // namespace

std::vector<ResponsePtr> RecordLists::Take() {
    if (RecordPool::kPooled && !t_spareGone) {
        SpareLists& spare = t_spare;
        if (spare.count > 0) return std::move(spare.lists[--spare.count]);
    }
    std::vector<ResponsePtr> list;
    list.reserve(kCapacity);
    return list;
}

void RecordLists::Give(std::vector<ResponsePtr>& list) noexcept {
    // Emptied first: the records let go here may give back lists of their own.
    list.clear();
    // Clearing leaves the capacity alone. Where growth doubles, a fifth child takes a list from 4
    // to 8, which is kept; a 33rd takes it to 64, which is left for the list itself to free.
    std::size_t room = list.capacity();
    if (!RecordPool::kPooled || t_spareGone || room < kCapacity || room > kMaxKeptCapacity) return;
    SpareLists& spare = t_spare;
    if (spare.count < kKeep) spare.lists[spare.count++] = std::move(list);
}

std::string QoroBaseResponse::ToString() const {
    return platform::Format("Response Type {0} opType {1} eventType {2}", ClassName(),
                            OperationTypeName(OpType), GameEventTypeName(EventType));
}

namespace {
// Fails at the call that asks for the walk, not at its first MoveNext.
void RequireRoot(const ResponsePtr& root, const char* name) {
    if (!root) throw std::invalid_argument(name);
}
}  // namespace

// For a root R with children A and B, where A has a child C, this yields R, B, A, C.
ResponseEnumerator QoroBaseResponse::DepthFirstTravel(ResponsePtr root) {
    RequireRoot(root, "root");
    using Pool = EzStackPool<ResponsePtr>;
    // Shared, because std::function needs a copyable closure; a copied enumerator continues on the
    // same stack.
    auto stack = std::make_shared<Pool::Stack>(Pool::Get());
    stack->push(std::move(root));
    return ResponseEnumerator([stack](ResponsePtr& out) {
        if (stack->empty()) {
            // Reached only when the walk runs to its end; a walk dropped earlier destroys its
            // stack with the closure.
            Pool::Release(*stack);
            return false;
        }
        out = std::move(stack->top());
        stack->pop();
        // Children are queued before the caller sees the record, so any it adds to that record
        // meanwhile are not visited.
        if (out->ChildOpList)
            for (const auto& child : *out->ChildOpList) stack->push(child);
        return true;
    });
}

// For the tree R(A(C), B) this yields R, A, C, B. Children are looked up one at a time, as the
// walk returns to their parent.
ResponseEnumerator QoroBaseResponse::DepthFirstTravelRecursion(ResponsePtr root) {
    RequireRoot(root, "root");
    struct State {
        ResponsePtr root;
        std::vector<std::pair<ResponsePtr, size_t>> frames;  // node, next child
    };
    auto s = std::make_shared<State>();
    s->root = std::move(root);
    return ResponseEnumerator([s](ResponsePtr& out) {
        if (s->root) {
            out = std::move(s->root);
            s->frames.push_back({out, 0});
            return true;
        }
        while (!s->frames.empty()) {
            auto& [node, next] = s->frames.back();
            if (node->ChildOpList && next < node->ChildOpList->size()) {
                // Advance the index before the push: push_back may move the frames and leave node
                // and next dangling.
                out = (*node->ChildOpList)[next++];
                s->frames.push_back({out, 0});
                return true;
            }
            s->frames.pop_back();
        }
        return false;
    });
}

// For the tree R(A(C), B) this yields R, A, B, C.
ResponseEnumerator QoroBaseResponse::BreadthFirstTravel(ResponsePtr root) {
    RequireRoot(root, "root");
    using Pool = EzQueuePool<ResponsePtr>;
    auto queue = std::make_shared<Pool::Queue>(Pool::Get());
    queue->push(std::move(root));
    return ResponseEnumerator([queue](ResponsePtr& out) {
        if (queue->empty()) {
            Pool::Release(*queue);
            return false;
        }
        out = std::move(queue->front());
        queue->pop();
        if (out->ChildOpList)
            for (const auto& child : *out->ChildOpList) queue->push(child);
        return true;
    });
}

ResponseEnumerator QoroBaseResponse::BreadthFirstTravel(const std::vector<ResponsePtr>& list) {
    using Pool = EzListPool<ResponsePtr>;
    struct State {
        std::vector<ResponsePtr> level;
        size_t index = 0;
        Pool::List next;
        bool hasNext = false;
    };
    auto s = std::make_shared<State>();
    // Copied, so the caller's list may go away during the walk.
    s->level = list;
    return ResponseEnumerator([s](ResponsePtr& out) {
        for (;;) {
            if (s->index < s->level.size()) {
                // Borrowed only once the level has a record, so an empty input never touches the
                // pool.
                if (!s->hasNext) {
                    s->next = Pool::Get();
                    s->hasNext = true;
                }
                out = s->level[s->index++];
                if (out->ChildOpList)
                    s->next.insert(s->next.end(), out->ChildOpList->begin(), out->ChildOpList->end());
                return true;
            }
            if (!s->hasNext) return false;
            // After the swap, next holds the finished level, and that buffer is what goes back to
            // the pool.
            s->level.swap(s->next);
            s->index = 0;
            Pool::Release(s->next);
            s->hasNext = false;
            if (s->level.empty()) return false;
        }
    });
}

ResponseEnumerator QoroBaseResponse::BreadthFirstTravelRecursion(ResponsePtr op) {
    RequireRoot(op, "op");
    return BreadthFirstTravel(std::vector<ResponsePtr>{std::move(op)});
}

}  // namespace QoroGame
