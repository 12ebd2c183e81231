#pragma once

// Base of every process-wide service: `class Config : public Singlton<Config>`. A service that hides its constructor
// befriends Singlton<T>.
//
// The instance is never destroyed, so nodes and worker threads that outlive main() may still reach it.
template <class T>
class Singlton {
public:
    Singlton(const Singlton&) = delete;
    Singlton& operator=(const Singlton&) = delete;

    // Construction is thread-safe; onCreate() is not guarded, and may itself call shared().
    static T& shared() {
        static T* const instance = new T();
        static bool isFirstUse = true;
        if (isFirstUse) {
            isFirstUse = false;
            static_cast<Singlton*>(instance)->onCreate();
        }
        return *instance;
    }

    // Runs once, right after construction.
    virtual void onCreate() {}

protected:
    Singlton() = default;
    virtual ~Singlton() = default;
};
