#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// The base of every shared object. It is born with one reference, which make<T>() adopts, and deletes itself with the
// last. Hold it by IntrusivePtr or watch it by WeakPtr. Counts are not atomic: objects belong to the main thread.
class Ref {
public:
    virtual ~Ref();

    void retain() const { ++_referenceCount; }
    void release() const {
        if (--_referenceCount == 0) {
            destroy();
        }
    }
    int getReferenceCount() const { return _referenceCount; }

    // Never 0, never reused, and higher for a younger object: the thing to order objects by.
    int getId() const { return _id; }

    static std::size_t getLiveCount();

protected:
    Ref();
    // A copy is a new object, with an id and a count of its own.
    Ref(const Ref&) : Ref() {}
    Ref& operator=(const Ref&) { return *this; }

private:
    template <typename T>
    friend class WeakPtr;

    void destroy() const;
    std::weak_ptr<void> watchLife() const;

    mutable int _referenceCount = 1;
    int _id;
    mutable std::shared_ptr<void> _life;
};

} // namespace engine
