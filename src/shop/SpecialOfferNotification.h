#pragma once

#include "zb/nodes/LayerExt.h"

// PENDING: the banner of a special offer.
class SpecialOfferNotification final : public LayerExt {
public:
    static bool needShowBanner() { return false; }
};
