#pragma once

#include "zb/nodes/LayerExt.h"

// PENDING: the shop. Until then its buttons open nothing.
class ShopLayer2 final : public LayerExt {
public:
    static MenuCallback dispatch_query(const std::string& /*description*/) {
        return [](engine::Ref*) {};
    }
};
