#include "engine/base/Ref.h"

#include <atomic>

namespace engine {
namespace {

// The count of an object in its destructors: so high that a passing reference cannot delete it a second time.
constexpr int kDyingCount = 1 << 30;

std::atomic<int> lastId = 0;
std::atomic<std::size_t> liveCount = 0;

} // namespace

Ref::Ref() : _id(++lastId) {
    ++liveCount;
}

Ref::~Ref() {
    --liveCount;
}

std::size_t Ref::getLiveCount() {
    return liveCount;
}

void Ref::destroy() const {
    _referenceCount = kDyingCount;
    _life.reset();
    delete this;
}

std::weak_ptr<void> Ref::watchLife() const {
    if (!_life && _referenceCount < kDyingCount) {
        _life = std::make_shared<char>();
    }
    return _life;
}

} // namespace engine
