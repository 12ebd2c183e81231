#include "zb/json/RapidJsonNode.h"

#include "engine/base/Files.h"
#include "zb/json/JsonConversions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

using rapidjson::SizeType;
using rapidjson::Value;

struct RapidJsonNode::Document {
    rapidjson::Document root{rapidjson::kObjectType};
};

namespace {

std::size_t sizeOf(const Value* value) {
    if (value && value->IsArray()) {
        return value->Size();
    }
    return value && value->IsObject() ? value->MemberCount() : 0;
}

// An array's element or an object's member.
Value* childAt(Value* parent, std::size_t position) {
    if (position >= sizeOf(parent)) {
        return nullptr;
    }
    return parent->IsArray() ? &parent->Begin()[position] : &parent->MemberBegin()[position].value;
}

std::optional<std::size_t> positionOf(const Value* object, std::string_view name) {
    if (!object || !object->IsObject()) {
        return std::nullopt;
    }
    for (SizeType i = 0; i < object->MemberCount(); ++i) {
        const Value& key = object->MemberBegin()[i].name;
        if (std::string_view(key.GetString(), key.GetStringLength()) == name) {
            return i;
        }
    }
    return std::nullopt;
}

template <class T>
T read(const Value* value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value && value->IsString() ? T(value->GetString(), value->GetStringLength()) : T();
    } else if constexpr (std::is_same_v<T, bool>) {
        return strToBool(read<std::string>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        // A double beyond a float's range has no float to become.
        constexpr double kLargest = std::numeric_limits<float>::max();
        return value && value->IsNumber() ? static_cast<float>(std::clamp(value->GetDouble(), -kLargest, kLargest)) : 0;
    } else {
        return value && value->IsInt64() ? static_cast<T>(value->GetInt64()) : 0;
    }
}

Value makeString(std::string_view text, rapidjson::Document& document) {
    return Value(text.empty() ? "" : text.data(), static_cast<SizeType>(text.size()), document.GetAllocator());
}

} // namespace

// The return type is deduced so that the header can do without rapidjson.
auto* RapidJsonNode::value() const {
    Value* value = _document ? &_document->root : nullptr;
    for (const std::uint32_t position : _path) {
        value = childAt(value, position);
    }
    return value;
}

RapidJsonNode::RapidJsonNode() : _document(std::make_shared<Document>()) {}

RapidJsonNode::RapidJsonNode(std::string_view text) : RapidJsonNode() {
    parse(text);
}

RapidJsonNode::RapidJsonNode(std::shared_ptr<Document> document, Path path)
    : _document(std::move(document)), _path(std::move(path)) {}

RapidJsonNode::operator bool() const {
    const Value* self = value();
    return self && !self->IsNull();
}

RapidJsonNode RapidJsonNode::child(std::size_t position) const {
    if (position >= size()) {
        return empty();
    }
    Path path = _path;
    path.push_back(static_cast<std::uint32_t>(position));
    return {_document, std::move(path)};
}

RapidJsonNode RapidJsonNode::node(std::string_view name) const {
    const Value* self = value();
    if (!self || !self->IsObject()) {
        return *this;
    }
    const auto position = positionOf(self, name);
    return position ? child(*position) : empty();
}

RapidJsonNode RapidJsonNode::node(std::size_t index) const {
    const Value* self = value();
    return self && self->IsArray() ? child(index) : *this;
}

RapidJsonNode RapidJsonNode::at(std::size_t index) const {
    const Value* self = value();
    if (!self || self->IsArray()) {
        return child(index);
    }
    if (!self->IsObject()) {
        return {};
    }
    return index < size() ? node(read<std::string>(&self->MemberBegin()[index].name)) : empty();
}

std::size_t RapidJsonNode::size() const {
    return sizeOf(value());
}

bool RapidJsonNode::contain(std::string_view name) const {
    return positionOf(value(), name).has_value();
}

bool RapidJsonNode::isArray() const {
    const Value* self = value();
    return self && self->IsArray();
}

bool RapidJsonNode::isObject() const {
    const Value* self = value();
    return self && self->IsObject();
}

template <class T>
T RapidJsonNode::get(std::string_view name) const {
    Value* self = value();
    const auto position = positionOf(self, name);
    return read<T>(position ? childAt(self, *position) : nullptr);
}

template <class T>
T RapidJsonNode::get(std::size_t index) const {
    Value* self = value();
    return read<T>(self && self->IsArray() ? childAt(self, index) : nullptr);
}

template int RapidJsonNode::get(std::string_view) const;
template int RapidJsonNode::get(std::size_t) const;
template unsigned RapidJsonNode::get(std::string_view) const;
template unsigned RapidJsonNode::get(std::size_t) const;
template std::int64_t RapidJsonNode::get(std::string_view) const;
template std::int64_t RapidJsonNode::get(std::size_t) const;
template float RapidJsonNode::get(std::string_view) const;
template float RapidJsonNode::get(std::size_t) const;
template bool RapidJsonNode::get(std::string_view) const;
template bool RapidJsonNode::get(std::size_t) const;
template std::string RapidJsonNode::get(std::string_view) const;
template std::string RapidJsonNode::get(std::size_t) const;

bool RapidJsonNode::setText(std::string_view text) {
    Value* self = value();
    if (self) {
        *self = makeString(text, _document->root);
    }
    return self != nullptr;
}

bool RapidJsonNode::setInteger(std::int64_t number) {
    Value* self = value();
    if (self) {
        self->SetInt64(number);
    }
    return self != nullptr;
}

bool RapidJsonNode::setReal(double number) {
    Value* self = value();
    // JSON cannot spell NaN or infinity, and the writer would give up halfway through the document.
    if (self) {
        self->SetDouble(std::isfinite(number) ? number : 0);
    }
    return self != nullptr;
}

RapidJsonNode RapidJsonNode::append_node(std::string_view name) {
    return appendMember(name, false);
}

RapidJsonNode RapidJsonNode::append_array(std::string_view name) {
    return appendMember(name, true);
}

RapidJsonNode RapidJsonNode::appendMember(std::string_view name, bool isArray) {
    Value* self = value();
    if (!self || !self->IsObject()) {
        return empty();
    }
    if (const auto position = positionOf(self, name)) {
        return child(*position);
    }
    self->AddMember(makeString(name, _document->root), Value(isArray ? rapidjson::kArrayType : rapidjson::kObjectType),
                    _document->root.GetAllocator());
    return child(size() - 1);
}

RapidJsonNode RapidJsonNode::push_back() {
    Value* self = value();
    if (!self || !self->IsArray()) {
        return empty();
    }
    self->PushBack(Value(rapidjson::kObjectType), _document->root.GetAllocator());
    return child(size() - 1);
}

void RapidJsonNode::toString(std::string& text) const {
    if (const Value* self = value()) {
        text = toCompactJson(*self);
    }
}

std::string RapidJsonNode::toString() const {
    std::string text;
    toString(text);
    return text;
}

bool RapidJsonNode::parse(std::string_view text) {
    if (!_document || text.empty() || text == "null") {
        return false;
    }
    auto parsed = strTo<rapidjson::Document>(text);
    if (parsed.HasParseError()) {
        return false;
    }
    _document->root.Swap(parsed);
    return true;
}

bool RapidJsonNode::loadFile(const std::string& path) {
    return parse(engine::files().tryRead(path).value_or(""));
}

bool RapidJsonNode::saveFile(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    file << toString();
    file.close();
    return !file.fail();
}
