#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Keeps a callback on an ObServer for as long as it lives; made by ObServer::subscribe(). Either side may go first.
// Hold it as a member of the object that the callback refers to.
class [[nodiscard]] Subscription final {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (const auto cancel = std::exchange(_cancel, nullptr)) {
            cancel();
        }
    }
    explicit operator bool() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

// A list of callbacks keyed by subscriber id (by convention the subscriber's object id) and called in ascending id
// order. Owner only documents who fires the list; Callback is a std::function.
//
// Changes made while the list notifies take effect when the outermost notification ends: additions first (an id that
// is already present keeps its callback), then removals.
template <class Owner, class Callback>
class ObServer final {
public:
    ObServer() = default;
    ObServer(const ObServer&) = delete;
    ObServer& operator=(const ObServer&) = delete;

    void add(int id, Callback callback) { (_depth == 0 ? _observers : _pendingAdds)[id] = std::move(callback); }

    void remove(int id) {
        if (_depth == 0) {
            _observers.erase(id);
        } else {
            _pendingRemovals.push_back(id);
        }
    }

    // Adds the callback under an id of its own, after all object ids. Unlike remove(), ending the subscription
    // silences the callback at once, so its object may be destroyed in the middle of a notification.
    Subscription subscribe(Callback callback) {
        if (!_self) {
            _self = std::make_shared<ObServer*>(this);
        }
        const int id = _nextSubscriptionId++;
        const auto isLive = std::make_shared<bool>(true);
        add(id, [isLive, callback = std::move(callback)](auto&&... args) {
            if (*isLive) {
                callback(std::forward<decltype(args)>(args)...);
            }
        });
        return Subscription([isLive, id, list = std::weak_ptr(_self)] {
            *isLive = false;
            if (const auto self = list.lock()) {
                (*self)->remove(id);
            }
        });
    }

    // The list must outlive the call: an owner that a callback may destroy keeps itself alive around it.
    template <class... Args>
    void pushevent(Args&&... args) {
        if (isMuted()) {
            return;
        }
        ++_depth;
        for (auto& [id, callback] : _observers) {
            callback(args...);
        }
        if (--_depth == 0) {
            applyPendingChanges();
        }
    }

    // Mutes nest: pushevent() reaches nobody until each has been undone.
    void mute() { ++_muteCount; }
    void unmute() { --_muteCount; }
    bool isMuted() const { return _muteCount != 0; }

private:
    static constexpr int kFirstSubscriptionId = 1 << 30;

    void applyPendingChanges() {
        _observers.merge(_pendingAdds);
        _pendingAdds.clear();
        for (const int id : std::exchange(_pendingRemovals, {})) {
            _observers.erase(id);
        }
    }

    std::map<int, Callback> _observers;
    std::map<int, Callback> _pendingAdds;
    std::vector<int> _pendingRemovals;
    std::shared_ptr<ObServer*> _self; // how subscriptions learn that the list is gone
    int _depth = 0;
    int _muteCount = 0;
    int _nextSubscriptionId = kFirstSubscriptionId;
};
