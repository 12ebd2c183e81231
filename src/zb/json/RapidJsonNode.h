#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A handle to one value of a JSON document. Every handle shares the document, and finds its value by position, so it
// stays good however the document grows. Nothing here fails loudly: what is missing, or of the wrong kind, reads as
// 0, "", false or an empty handle.
//
// get() and set() know int, unsigned, std::int64_t, float, bool and std::string. A bool travels as the string "yes"
// or "no", never as JSON's true or false.
class RapidJsonNode final {
public:
    // A new document that holds an empty object.
    RapidJsonNode();
    // The same, and then parse().
    explicit RapidJsonNode(std::string_view text);
    explicit RapidJsonNode(const RapidJsonNode* other) : RapidJsonNode(*other) {}

    // Whether it refers to a value other than JSON's null.
    explicit operator bool() const;
    // Identity, not equal contents.
    bool operator==(const RapidJsonNode& other) const = default;

    // A member of an object or an element of an array. Asked of a value of any other kind, they give that value.
    RapidJsonNode node(std::string_view name) const;
    RapidJsonNode node(std::size_t index) const;
    // An element, or an object's member by position; for any other value a fresh empty object.
    RapidJsonNode at(std::size_t index) const;
    std::size_t size() const;
    bool contain(std::string_view name) const;
    bool isArray() const;
    bool isObject() const;

    template <class T>
    T get(std::string_view name) const;
    template <class T>
    T get(std::size_t index) const;

    // Replaces this value; false on an empty handle.
    template <class T>
    bool set(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            return setText(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return setText(value ? "yes" : "no");
        } else if constexpr (std::is_floating_point_v<T>) {
            return setReal(value);
        } else {
            return setInteger(value);
        }
    }
    // This object's member of that name, added as an empty object (or array) when it is missing.
    RapidJsonNode append_node(std::string_view name);
    RapidJsonNode append_array(std::string_view name);
    // Appends an empty object to this array.
    RapidJsonNode push_back();

    // Compact JSON. An empty handle leaves the text as it is.
    void toString(std::string& text) const;
    std::string toString() const;
    // Replaces the document's root. The empty text, "null" and malformed text change nothing and give false.
    bool parse(std::string_view text);
    // Reads through the search paths; false when the file is missing or is not JSON.
    bool loadFile(const std::string& path);
    // The path is used as given.
    bool saveFile(const std::string& path) const;

private:
    struct Document;
    using Path = std::vector<std::uint32_t>; // member or element positions, from the root down

    RapidJsonNode(std::shared_ptr<Document> document, Path path);

    static RapidJsonNode empty() { return {nullptr, {}}; }
    RapidJsonNode child(std::size_t position) const;
    RapidJsonNode appendMember(std::string_view name, bool isArray);
    bool setText(std::string_view text);
    bool setInteger(std::int64_t number);
    bool setReal(double number);
    auto* value() const;

    std::shared_ptr<Document> _document; // null in an empty handle
    Path _path;
};
