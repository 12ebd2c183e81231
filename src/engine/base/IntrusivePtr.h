#pragma once

#include "engine/base/Ref.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

template <typename From, typename To>
concept PointerConvertibleTo = std::convertible_to<From*, To*>;

// Owns one reference to a Ref. A named pointer converts to a plain one; a temporary does not, since its object might
// be gone by the next line.
template <typename T>
class IntrusivePtr {
public:
    IntrusivePtr() = default;
    IntrusivePtr(std::nullptr_t) {}
    IntrusivePtr(T* object) : _object(object) {
        if (_object) {
            _object->retain();
        }
    }
    IntrusivePtr(const IntrusivePtr& other) : IntrusivePtr(other._object) {}
    IntrusivePtr(IntrusivePtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}

    template <PointerConvertibleTo<T> U>
    IntrusivePtr(const IntrusivePtr<U>& other) : IntrusivePtr(other.get()) {}
    template <PointerConvertibleTo<T> U>
    IntrusivePtr(IntrusivePtr<U>&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}

    ~IntrusivePtr() {
        if (_object) {
            _object->release();
        }
    }

    // The old object is released last, so its destructor already sees the new one here.
    IntrusivePtr& operator=(IntrusivePtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }

    // Takes over the reference that a new object is born with.
    static IntrusivePtr adopt(T* object) {
        IntrusivePtr pointer;
        pointer._object = object;
        return pointer;
    }

    void reset() { *this = nullptr; }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const& { return _object; }
    operator T*() const&& = delete;

    template <typename U>
    bool operator==(const IntrusivePtr<U>& other) const {
        return _object == other.get();
    }
    template <typename U>
    bool operator==(U* other) const {
        return _object == other;
    }
    bool operator==(std::nullptr_t) const { return _object == nullptr; }

private:
    template <typename U>
    friend class IntrusivePtr;

    T* _object = nullptr;
};

template <typename T, typename... Args>
IntrusivePtr<T> make(Args&&... args) {
    return IntrusivePtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Builds in two steps, for objects whose set-up can fail or calls virtual functions. Null when init() says no.
template <typename T, typename... Args>
IntrusivePtr<T> create(Args&&... args) {
    IntrusivePtr<T> object = make<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

template <typename T, typename U>
IntrusivePtr<T> dynamicCast(const IntrusivePtr<U>& pointer) {
    return dynamic_cast<T*>(pointer.get());
}

template <typename T, typename U>
IntrusivePtr<T> staticCast(const IntrusivePtr<U>& pointer) {
    return static_cast<T*>(pointer.get());
}

} // namespace engine

// Gives a class its Type::create(args...), which hands the arguments to the public init().
#define ENGINE_CREATE(Type)                                                                                            \
    template <typename... CreateArgs>                                                                                  \
    static engine::IntrusivePtr<Type> create(CreateArgs&&... args) {                                                   \
        return engine::create<Type>(std::forward<CreateArgs>(args)...);                                                \
    }
