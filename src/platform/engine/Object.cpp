/*
 * Hands out object ids and ties each liveness cell to its object's lifetime.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), cell_(std::make_shared<ObjectCell>()) { cell_->object = this; }

// Refs can keep the cell alive after the object, so it must be cleared here.
Object::~Object() { cell_->object = nullptr; }

}  // namespace platform
