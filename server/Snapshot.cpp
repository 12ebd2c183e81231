#include "Snapshot.h"

#include "Form.h"

#include <rapidjson/document.h>

#include <string>

SnapshotHeader readSnapshotHeader(std::string_view text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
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
    return header;
}
