#include "engine/base/Diagnostics.h"
#include "engine/base/Immortal.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace xmlLoader {
namespace {

struct Booking {
    NodeExt* directory;
    IntrusivePtr<engine::Node> keepAlive;
};

std::vector<Booking>& bookings() {
    return engine::immortal<std::vector<Booking>>();
}

} // namespace

void bookDirectory(NodeExt* directory) {
    if (directory) {
        bookings().push_back({directory, directory->as_node_pointer()});
    }
}

void unbookDirectory(NodeExt* directory) {
    if (!directory) {
        return;
    }
    auto& stack = bookings();
    const auto latest = std::ranges::find(stack.rbegin(), stack.rend(), directory, &Booking::directory);
    if (latest != stack.rend()) {
        // The node may die with its booking; by then the stack must be in order again.
        const Booking booking = std::move(*latest);
        stack.erase(std::next(latest).base());
    }
}

bool detail::hasBookedDirectory() {
    return !bookings().empty();
}

MenuCallback detail::findCallback(const std::string& description) {
    // By index, because a directory may load something while it answers.
    for (std::size_t i = bookings().size(); i-- > 0;) {
        if (MenuCallback callback = bookings()[i].directory->get_callback_by_description(description)) {
            return callback;
        }
    }
    if (!description.empty()) {
        engine::reportMissing(engine::Missing::Callback, description);
    }
    return nullptr;
}

} // namespace xmlLoader
