#include "shop/ShopLayer2.h"

#include "zb/xml/Documents.h"

void ShopLayer2::Dispatcher::onCreate() {
    const auto document = xmlLoader::loadDoc("ini/shop/default_params.xml");
    for (const pugi::xml_node element : document->document_element().children()) {
        Product& product = _products[element.attribute("name").value()];
        product.price = element.attribute("price").value();
        product.value = element.attribute("value").as_int();
    }
}

std::string ShopLayer2::Dispatcher::getPrice(const std::string& name) const {
    const auto product = _products.find(name);
    return product == _products.end() ? std::string() : product->second.price;
}
