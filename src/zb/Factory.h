#pragma once

#include "engine/base/Ref.h"
#include "engine/base/StringMap.h"
#include "zb/IntrusivePtr.h"
#include "zb/Singlton.h"

#include <functional>

// Turns the type names that data files use into new objects: nodes, event commands, components, rewards. It starts
// out knowing the framework's own types; the application books the game's.
class Factory final : public Singlton<Factory> {
public:
    using Creator = std::function<IntrusivePtr<engine::Ref>()>;

    // The first booking of a name stays in force. The default creator constructs a T and, when T has an init()
    // without arguments, calls it; a false from there makes the result null.
    template <class T>
    void book(std::string_view name) {
        book<T>(name, &createDefault<T>);
    }
    template <class T>
    void book(std::string_view name, Creator creator) {
        _creators.try_emplace(std::string(name), std::move(creator));
    }

    bool isBooked(std::string_view name) const { return _creators.contains(name); }

    // Null for a name that is not booked, which is reported missing.
    IntrusivePtr<engine::Ref> build(std::string_view name) const;

    // A name that makes something other than a T counts as not booked.
    template <class T>
    IntrusivePtr<T> build(std::string_view name) const {
        const IntrusivePtr<engine::Ref> object = build(name);
        T* typed = dynamic_cast<T*>(object.get());
        if (object && !typed) {
            reportWrongKind(name);
        }
        return IntrusivePtr<T>(typed);
    }

private:
    friend class Singlton<Factory>;
    Factory();

    template <class T>
    static IntrusivePtr<engine::Ref> createDefault() {
        IntrusivePtr<T> object = engine::make<T>();
        if constexpr (requires { object->init(); }) {
            if (!object->init()) {
                return nullptr;
            }
        }
        return object;
    }

    static void reportWrongKind(std::string_view name);

    engine::StringMap<Creator> _creators;
};
