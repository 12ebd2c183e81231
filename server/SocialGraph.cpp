/*
 * Answers a "me" request with either a person's own card or his list of friends, both as JSON. The
 * access token is checked for shape, hashed, and looked up by that hash, and an unknown one
 * becomes a new row if the caller's check allows it. The friends are simply the other rows of the
 * same table followed by the first few computer rivals, so no friendship is stored anywhere.
 */
#include "SocialGraph.h"

#include "Json.h"
#include "Rivals.h"
#include "Texts.h"
#include "Tournament.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace {

constexpr int kInvalidToken = 190;
constexpr int kTooManyNewPeople = 4;
constexpr std::int64_t kMaxFriends = 100;
constexpr std::size_t kRivalFriends = 6;
constexpr int kHumanAvatars = 4;
constexpr std::size_t kMaxQueryField = 256;
// A token that is not one plain word of this many characters is refused before any look-up.
constexpr std::size_t kShortestToken = 8;
constexpr std::size_t kLongestToken = 128;

// The digest as lower-case hex, 64 characters for SHA-256. The buffer has room for the largest
// digest the library makes, so the length it reports decides how many bytes are printed.
std::string sha256(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

// Writes one friend, with the address nested as picture.data.url, the same shape that me() gives
// the asker's own picture. The strings go in with their lengths, so a name is written whole
// whatever bytes it holds.
void writePerson(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& id, const std::string& name,
                 const std::string& picture) {
    writer.StartObject();
    writer.Key("id");
    writer.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
    writer.Key("name");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("picture");
    writer.StartObject();
    writer.Key("data");
    writer.StartObject();
    writer.Key("url");
    writer.String(picture.c_str(), static_cast<rapidjson::SizeType>(picture.size()));
    writer.EndObject();
    writer.EndObject();
    writer.EndObject();
}

// An error as the graph tells one.
std::string graphError(int code, const char* message) {
    JsonObject reply;
    reply.key("error");
    auto& writer = reply.writer();
    writer.StartObject();
    writer.Key("code");
    writer.Int(code);
    writer.Key("message");
    writer.String(message);
    writer.EndObject();
    return reply.finish();
}

} // namespace

SocialGraph::SocialGraph(Database& database) : _database(database) {
    // UNIQUE keeps one token from becoming two people, and gives the look-up by hash an index.
    _database.execute("CREATE TABLE IF NOT EXISTS social(id INTEGER PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,"
                      "name TEXT NOT NULL)");
}

std::string SocialGraph::pictureOf(std::int64_t id, const std::string& host) {
    // The picture follows from the id alone, so a person keeps the same one at every request: id 6
    // gives player_2.png, as 6 % 4 is 2.
    return fmt::format("http://{}/avatar/player_{}.png", host, id % kHumanAvatars);
}

std::optional<SocialGraph::Person> SocialGraph::findOrAdd(const std::string& tokenHash,
                                                          const std::function<bool()>& mayAdd) {
    auto select = _database.prepare("SELECT id, name FROM social WHERE token_hash = ?");
    select.bind(1, tokenHash);
    if (select.step()) {
        const std::int64_t id = select.integer(0);
        return Person{id, fmt::format("u{}", id), select.text(1)};
    }
    if (!mayAdd()) {
        return std::nullopt;
    }
    // The name contains the row's id, which exists only after the insert, so the row goes in with
    // an empty name and is given its real one just after. The id must be read before anything else
    // is inserted on this connection.
    _database.prepare("INSERT INTO social(token_hash, name) VALUES(?, '')").bind(1, tokenHash).run();
    const std::int64_t id = _database.lastInsertId();
    const std::string name = fmt::format("Tinkerer {}", id);
    _database.prepare("UPDATE social SET name = ? WHERE id = ?").bind(1, name).bind(2, id).run();
    return Person{id, fmt::format("u{}", id), name};
}

std::string SocialGraph::me(const Form& query, const std::string& host, const std::function<bool()>& mayAdd) {
    const std::string token = query.optionalText("access_token", kMaxQueryField).value_or("");
    const std::string fields = query.optionalText("fields", kMaxQueryField).value_or("");
    // A missing token has become an empty string by now and is refused here too, since a plain
    // word has at least one character.
    if (!texts::isPlainWord(token, kLongestToken) || token.size() < kShortestToken) {
        return graphError(kInvalidToken, "Invalid access token.");
    }
    const std::optional<Person> found = findOrAdd(sha256(token), mayAdd);
    if (!found) {
        return graphError(kTooManyNewPeople, "Too many new people from this address; try again later.");
    }
    const Person& person = *found;
    JsonObject reply;
    // Any mention of "friends" within the fields selects the list, and that reply carries the id
    // but neither name nor picture of the asker.
    if (fields.find("friends") == std::string::npos) {
        reply.add("id", person.socialId).add("name", person.name);
        reply.key("picture");
        auto& writer = reply.writer();
        writer.StartObject();
        writer.Key("data");
        writer.StartObject();
        writer.Key("url");
        const std::string picture = pictureOf(person.id, host);
        writer.String(picture.c_str());
        writer.EndObject();
        writer.EndObject();
        return reply.finish();
    }

    reply.add("id", person.socialId);
    reply.key("friends");
    auto& writer = reply.writer();
    writer.StartObject();
    writer.Key("data");
    writer.StartArray();
    auto others = _database.prepare("SELECT id, name FROM social WHERE id != ? ORDER BY id LIMIT ?");
    others.bind(1, person.id).bind(2, kMaxFriends);
    while (others.step()) {
        writePerson(writer, fmt::format("u{}", others.integer(0)), others.text(1), pictureOf(others.integer(0), host));
    }
    // These ids, rival-0 to rival-5, are the ones the tournament stores for its rivals, so a
    // client can pass them on to Tournament::friends and get their records.
    for (std::size_t rival = 0; rival < std::min(kRivalFriends, rivals().size()); ++rival) {
        writePerson(writer, Tournament::rivalSocialId(rival), std::string(rivals()[rival].name),
                    fmt::format("http://{}/avatar/{}.png", host, rivals()[rival].avatar));
    }
    writer.EndArray();
    writer.EndObject();
    return reply.finish();
}
