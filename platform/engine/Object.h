#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in the scene. The engine owns objects; others hold `Weak` handles.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once the engine has processed the object's destruction.
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    bool destroyed_ = false;
};

// A handle that knows when its target is gone. `Get` answers null from the moment the target is
// destroyed, even while its memory is still held somewhere.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for plain references
        if (target != nullptr) {
            object_ = target->weak_from_this();
            target_ = target;
        }
    }
    Weak(T& target) : Weak(&target) {}  // NOLINT(google-explicit-constructor)

    T* Get() const {
        const auto locked = object_.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return target_;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    void Reset() { *this = Weak(); }

    friend bool operator==(const Weak& a, const Weak& b) { return a.target_ == b.target_; }

private:
    std::weak_ptr<Object> object_;
    T* target_ = nullptr;
};

}  // namespace engine
