#pragma once

// PENDING: the clock of the special offers. Until it comes, no offer runs.
class SpecialOfferNode final {
public:
    static SpecialOfferNode* instance() {
        static SpecialOfferNode clock;
        return &clock;
    }

    bool isActive() const { return false; }
};
