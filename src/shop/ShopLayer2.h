#pragma once

#include "zb/Singlton.h"
#include "zb/nodes/LayerExt.h"

#include <map>
#include <string>

// PENDING: the shop. Until then its buttons open nothing.
class ShopLayer2 final : public LayerExt {
public:
    // One thing for sale: what it costs, and how much of a currency it gives.
    struct Product {
        int value = 0;
        std::string price;
    };

    // The catalogue of "ini/shop/default_params.xml", read once. A name that is not there has price "" and value 0.
    // PENDING: the value that a purchase saved in place of the file's.
    class Dispatcher final : public Singlton<Dispatcher> {
    public:
        void onCreate() override;
        std::string getPrice(const std::string& name) const;

    private:
        std::map<std::string, Product, std::less<>> _products;
    };

    ENGINE_CREATE(ShopLayer2)

    using LayerExt::init;
    bool init(int /*layoutIndex*/, int /*tab*/) { return false; }

    static MenuCallback dispatch_query(const std::string& /*description*/) {
        return [](engine::Ref*) {};
    }
    static void onOpenShop(bool /*scrollToPacks*/) {}
};
