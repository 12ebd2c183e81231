/*
 * Loads the table of shop products, keyed by their "name" attribute, and answers lookups of price
 * and value; an unknown name gives an empty price or a value of 0.
 */
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Documents.h"

void ShopLayer2::Dispatcher::onCreate() {
    const auto document = xmlLoader::loadDoc("ini/shop/default_params.xml");
    for (const pugi::xml_node element : document->document_element().children()) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        const std::string name = element.attribute("name").value();
        Product& product = _products[name];
        product.price = element.attribute("price").value();
        product.value = element.attribute("value").as_int();
        // A saved value overrides the document's: with 50 in the file and "80" saved, the product
        // is worth 80. The price has no such override.
        if (const std::string saved = UserData::shared().get_string("purchased_value" + name); !saved.empty()) {
            product.value = strTo<int>(saved);
        }
    }
}

std::string ShopLayer2::Dispatcher::getPrice(const std::string& name) const {
    const auto product = _products.find(name);
    return product == _products.end() ? std::string() : product->second.price;
}

int ShopLayer2::Dispatcher::getValue(const std::string& name) const {
    const auto product = _products.find(name);
    return product == _products.end() ? 0 : product->second.value;
}
