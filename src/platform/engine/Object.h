#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Object;

// Shared liveness cell: every Ref to an object points here; it is cleared when
// the object is destroyed so that handles read as null from then on.
struct ObjectCell {
    Object* object = nullptr;
};

// Base of every engine object: an id, a name, and a liveness cell.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    // True once Destroy was called, even before the memory is freed at frame end.
    bool IsDestroyed() const { return !cell_->object; }

    const std::shared_ptr<ObjectCell>& Cell() const { return cell_; }

protected:
    void MarkDestroyed() { cell_->object = nullptr; }
    friend class Engine;
    friend class GameObject;

private:
    int64_t id_;
    std::string name_;
    std::shared_ptr<ObjectCell> cell_;
};

// Weak handle to an engine object; reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : cell_(obj ? obj->Cell() : nullptr), ptr_(obj) {}

    T* get() const { return cell_ && cell_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { cell_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<ObjectCell> cell_;
    T* ptr_ = nullptr;
};

}  // namespace platform
