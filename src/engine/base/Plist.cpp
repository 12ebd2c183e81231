/*
 * Reads an XML property list into a tree of PlistValue. pugixml parses the file's bytes, and the
 * top dictionary is then copied depth first into values that own their strings, so the tree does
 * not need the XML afterwards. Look-ups search that tree, and text becomes a number when it is
 * asked for.
 */
#include "engine/base/Plist.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// A dictionary or array this deep reads as empty, which bounds the recursion.
constexpr int kMaxDepth = 32;

PlistValue readValue(pugi::xml_node element, int depth) {
    PlistValue value;
    const std::string_view tag = element.name();
    if (tag == "true" || tag == "false") {
        value.text = tag;
    } else if (tag != "dict" && tag != "array") {
        value.text = element.text().get();
    } else if (depth < kMaxDepth) {
        std::string key;
        for (const pugi::xml_node child : element.children()) {
            if (std::string_view(child.name()) == "key") {
                key = child.text().get();
            } else if (child.type() == pugi::node_element) {
                value.items.push_back(readValue(child, depth + 1));
                // Taking the key empties it, so a value with no key before it gets no name.
                value.items.back().key = std::exchange(key, {});
            }
        }
    }
    return value;
}

} // namespace

const PlistValue* PlistValue::find(std::string_view name) const {
    const auto item = std::ranges::find(items, name, &PlistValue::key);
    return item == items.end() ? nullptr : &*item;
}

const PlistValue& PlistValue::operator[](std::string_view name) const {
    // Static, so that the reference outlives the call and a chain can go on through missing names.
    static const PlistValue kNothing;
    const PlistValue* item = find(name);
    return item ? *item : kNothing;
}

int PlistValue::asInt() const {
    return parseInt(text);
}

float PlistValue::asFloat() const {
    return parseFloat(text);
}

std::optional<PlistValue> readPlist(std::string_view path) {
    std::optional<std::string> bytes = files().read(path);
    if (!bytes) {
        return std::nullopt;
    }
    pugi::xml_document document;
    // Parsing in place makes the document point into `bytes`, which must outlive it. The last flag
    // keeps a text of nothing but white space.
    const bool parsed =
        document.load_buffer_inplace(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    const pugi::xml_node dictionary = document.child("plist").child("dict");
    if (!parsed || !dictionary) {
        log("{} is not a property list", path);
        return std::nullopt;
    }
    return readValue(dictionary, 0);
}

} // namespace engine
