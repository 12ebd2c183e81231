#include "Snapshot.h"

#include "Form.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string>

namespace {

// A real snapshot nests three deep: the object, its lists, and their elements. Anything much deeper is no snapshot,
// and is refused before it costs more.
constexpr unsigned kMaxDepth = 8;

// Builds the document as it reads, and stops the reading at the first object or array nested too deep.
class DepthLimitedBuilder final {
public:
    explicit DepthLimitedBuilder(rapidjson::Document& document) : _document(document) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool value) { return _document.Bool(value); }
    bool Int(int value) { return _document.Int(value); }
    bool Uint(unsigned value) { return _document.Uint(value); }
    bool Int64(std::int64_t value) { return _document.Int64(value); }
    bool Uint64(std::uint64_t value) { return _document.Uint64(value); }
    bool Double(double value) { return _document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
    bool StartObject() { return ++_depth <= kMaxDepth && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return ++_depth <= kMaxDepth && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document.EndArray(elements);
    }

private:
    rapidjson::Document& _document;
    unsigned _depth = 0;
};

// The text as a document, or a null one when it is not JSON in UTF-8 or nests too deep. The reading keeps its own
// stack rather than the thread's, so no text can overflow that.
rapidjson::Document parseLimited(std::string_view text) {
    rapidjson::Document document;
    const auto read = [text](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        DepthLimitedBuilder builder(target);
        rapidjson::Reader reader;
        return !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(stream, builder)
                    .IsError();
    };
    document.Populate(read);
    return document;
}

} // namespace

SnapshotHeader readSnapshotHeader(std::string_view text) {
    const rapidjson::Document document = parseLimited(text);
    if (!document.IsObject()) {
        throw RequestError("game_data is not a JSON object");
    }
    const auto number = [&document](const char* key, auto isValid, auto get, auto fallback) {
        const auto member = document.FindMember(key);
        if (member == document.MemberEnd()) {
            return fallback;
        }
        if (!isValid(member->value)) {
            throw RequestError(std::string("game_data: bad ") + key);
        }
        return get(member->value);
    };
    SnapshotHeader header;
    header.id = number(
        "id", [](const auto& v) { return v.IsUint(); }, [](const auto& v) { return std::uint64_t(v.GetUint()); },
        std::uint64_t(0));
    header.session = number(
        "sessionid", [](const auto& v) { return v.IsInt(); }, [](const auto& v) { return v.GetInt(); }, 0);
    header.state = number(
        "state", [](const auto& v) { return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= 2; },
        [](const auto& v) { return v.GetInt(); }, 0);
    if (document.HasMember("health")) {
        header.health = number(
            "health", [](const auto& v) { return v.IsUint(); }, [](const auto& v) { return v.GetUint(); }, 0u);
    }
    return header;
}
