#pragma once

#include <pugixml.hpp>

// Calls the visitor with each child element in document order, passing over text.
template <class Visitor>
void forEachElement(pugi::xml_node parent, Visitor&& visitor) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            visitor(child);
        }
    }
}
