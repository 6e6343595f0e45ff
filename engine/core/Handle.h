#pragma once

#include <memory>

namespace engine {

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// A reference to a GameObject or Component that turns empty when its target is destroyed,
// so a component may keep one across frames without ever holding a dangling pointer.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <typename U>
    Handle(U* target) {
        if (target) {
            ptr_ = target;
            token_ = target->Token();
        }
    }
    template <typename U>
    Handle(const Handle<U>& other) : ptr_(other.Get()), token_(other.TokenOf()) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    const std::shared_ptr<LifeToken>& TokenOf() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
