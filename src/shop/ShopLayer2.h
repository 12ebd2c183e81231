#pragma once

#include "zb/nodes/LayerExt.h"

// PENDING: the shop. Until then its buttons open nothing.
class ShopLayer2 final : public LayerExt {
public:
    ENGINE_CREATE(ShopLayer2)

    using LayerExt::init;
    bool init(int /*layoutIndex*/, int /*tab*/) { return false; }

    static MenuCallback dispatch_query(const std::string& /*description*/) {
        return [](engine::Ref*) {};
    }
    static void onOpenShop(bool /*scrollToPacks*/) {}
};
