#pragma once

#include "engine/base/IntrusivePtr.h"

#include <memory>

namespace engine {

// Watches a Ref without keeping it alive: what a callback captures when it may outlive its object. It reads as null
// from the moment the object's destruction begins.
template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) : _object(object) {
        if (object) {
            _life = static_cast<const Ref*>(object)->watchLife();
        }
    }
    WeakPtr(const IntrusivePtr<T>& object) : WeakPtr(object.get()) {}

    T* get() const { return _life.expired() ? nullptr : _object; }
    IntrusivePtr<T> lock() const { return get(); }
    void reset() { _life.reset(); }
    explicit operator bool() const { return !_life.expired(); }

private:
    T* _object = nullptr;
    std::weak_ptr<void> _life;
};

} // namespace engine
