/*
 * Runs a tournament in rounds of fixed length and answers its requests as JSON. No timer drives
 * it: currentPeriod opens the next round when a request finds the last one over, and join then
 * gives the asker a group in it. Requests that act for a player look him up, check his key and do
 * their work inside one transaction committed at the end, while top and friends only read. A
 * player has two records, his best ever in tplayers and his best of the round in members. Computer
 * rivals share these tables, marked by a rival index of 0 or more, where people have -1.
 */
#include "Tournament.h"

#include "Json.h"
#include "Keys.h"
#include "Rivals.h"
#include "Texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace {

// Counts people only. Computer rivals in the group come on top of these and take no one's place.
constexpr std::int64_t kPlayersPerGroup = 10;
constexpr std::size_t kRivalsPerGroup = 10;
constexpr std::size_t kTopRows = 50;
constexpr std::size_t kMaxFriends = 500;
constexpr double kMaxRecord = 1e7;
constexpr int kHumanAvatars = 4;
// Each new group takes its rivals from a different place in the list, and from all over it, the strong and the
// weak together, as a group of players would be.
constexpr std::size_t kRivalStridePerGroup = 7;
// With 24 rivals this step shares no factor with the list's length, so the ten picks of one group
// are all different. Group 1 starts at 7 and goes 7, 12, 17, 22, 3, 8, 13, 18, 23, 4. Check this
// again when the list changes its length.
constexpr std::size_t kRivalSpread = 5;
// A rival's record for a period: at least this share of its best, and up to the whole by its luck in that period.
// It holds for the whole period, so that the list reads the same at every look.
constexpr double kLeastRivalGoal = 0.75;
// Records are shown to a thousandth.
constexpr double kRecordSteps = 1000;

// The same every time for one rival in one period, between 0 and 1.
double luck(std::int64_t period, std::size_t rival) {
    // Unsigned arithmetic wraps by definition, so the mixing gives the same result on every
    // machine. The outcome is one of 0.0000 to 0.9999, so 1 itself is not reached.
    std::uint64_t x = static_cast<std::uint64_t>(period) * 0x9E3779B97F4A7C15ull + rival * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    return static_cast<double>(x % 10'000) / 10'000.0;
}

std::string recordText(double record) {
    return fmt::format("{:.3f}", record);
}

} // namespace

Tournament::Tournament(Database& database, double periodSeconds, Clock wallClock)
    : _database(database), _periodSeconds(periodSeconds), _clock(std::move(wallClock)) {
    _database.execute(
        "CREATE TABLE IF NOT EXISTS tplayers(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
        "facebook_id TEXT NOT NULL DEFAULT '', img_path TEXT NOT NULL DEFAULT '',"
        "progress INTEGER NOT NULL DEFAULT 0, record REAL NOT NULL DEFAULT 0, rival INTEGER NOT NULL DEFAULT -1);"
        "CREATE INDEX IF NOT EXISTS tplayers_social ON tplayers(facebook_id);"
        "CREATE TABLE IF NOT EXISTS periods(id INTEGER PRIMARY KEY, starts REAL NOT NULL, ends REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS tgroups(id INTEGER PRIMARY KEY, period INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS members(player INTEGER NOT NULL, period INTEGER NOT NULL, grp INTEGER NOT NULL,"
        "record REAL NOT NULL DEFAULT 0, reported INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player, period));"
        "CREATE INDEX IF NOT EXISTS members_group ON members(grp);");
    // For a table made before keys existed. Its players get an empty hash, which checkKey and
    // claim read as "no key yet".
    _database.addColumnOnce("tplayers", "key_hash", "TEXT NOT NULL DEFAULT ''");
    Database::Transaction transaction(_database);
    // A rival is inserted on the first start that knows its index. On later starts only its record
    // is brought up to date, and its name and progress stay as first stored.
    for (std::size_t index = 0; index < rivals().size(); ++index) {
        const Rival& rival = rivals()[index];
        auto exists = _database.prepare("SELECT 1 FROM tplayers WHERE rival = ?");
        exists.bind(1, static_cast<std::int64_t>(index));
        if (!exists.step()) {
            _database.prepare("INSERT INTO tplayers(name, facebook_id, progress, record, rival) VALUES(?, ?, ?, ?, ?)")
                .bind(1, rival.name)
                .bind(2, rivalSocialId(index))
                .bind(3, rival.progress)
                .bind(4, rival.record)
                .bind(5, static_cast<std::int64_t>(index))
                .run();
        } else {
            // A rival's best is the server's to set: its periods are drawn from it.
            _database.prepare("UPDATE tplayers SET record = ? WHERE rival = ?")
                .bind(1, rival.record)
                .bind(2, static_cast<std::int64_t>(index))
                .run();
        }
    }
    transaction.commit();
}

std::string Tournament::rivalSocialId(std::size_t rival) {
    return fmt::format("rival-{}", rival);
}

// The round that is running now, opened here if need be. A round covers its start but not its end,
// so at exactly the end the next one begins, which matches the "ends <= now" by which state()
// finds finished rounds.
Tournament::Period Tournament::currentPeriod() {
    const double now = _clock();
    std::optional<double> previousEnd;
    {
        auto last = _database.prepare("SELECT id, starts, ends FROM periods ORDER BY id DESC LIMIT 1");
        if (last.step()) {
            if (now < last.real(2)) {
                return {last.integer(0), last.real(1), last.real(2)};
            }
            previousEnd = last.real(2);
        }
    }
    // The next one follows on, unless the server slept through it.
    const double starts = previousEnd && now < *previousEnd + _periodSeconds ? *previousEnd : now;
    _database.prepare("INSERT INTO periods(starts, ends) VALUES(?, ?)")
        .bind(1, starts)
        .bind(2, starts + _periodSeconds)
        .run();
    return {_database.lastInsertId(), starts, starts + _periodSeconds};
}

// Reads columns by position, so every query that ends here must select id, name, social id,
// picture, progress, record and rival in this order. groupRows puts the round's record where the
// others have the best ever. The place is 0 until the rows are ranked.
Tournament::Row Tournament::readRow(const Database::Statement& select) {
    return Row{select.integer(0),
               select.text(1),
               select.text(2),
               select.text(3),
               select.integer(4),
               select.real(5),
               0,
               static_cast<int>(select.integer(6))};
}

std::optional<Tournament::Row> Tournament::findPlayer(std::int64_t id) {
    auto select =
        _database.prepare("SELECT id, name, facebook_id, img_path, progress, record, rival FROM tplayers WHERE id = ?");
    select.bind(1, id);
    if (!select.step()) {
        return std::nullopt;
    }
    return readRow(select);
}

// The default name contains the id, so the row must exist before it can be named. The rival column
// is left to its default of -1, which marks a person.
std::int64_t Tournament::registerPlayer() {
    _database.prepare("INSERT INTO tplayers(name) VALUES('')").run();
    const std::int64_t id = _database.lastInsertId();
    _database.prepare("UPDATE tplayers SET name = ? WHERE id = ?")
        .bind(1, fmt::format("Player {}", id))
        .bind(2, id)
        .run();
    return id;
}

// Throws when the player has a key and this is not it. A player without a stored hash passes with
// any key, and so does an id without a row, so callers look the player up first.
void Tournament::checkKey(std::int64_t id, const std::string& key) {
    auto select = _database.prepare("SELECT key_hash FROM tplayers WHERE id = ?");
    select.bind(1, id);
    const std::string stored = select.step() ? select.text(0) : std::string();
    if (!stored.empty() && !keys::matches(key, stored)) {
        throw keys::wrongKey();
    }
}

// Gives a player his first key and returns it, or returns nothing when he has one already or does
// not exist. Only the hash is stored, so the reply being built is the one chance to tell him the
// key. Callers run checkKey before this.
std::string Tournament::claim(std::int64_t id) {
    {
        auto select = _database.prepare("SELECT key_hash FROM tplayers WHERE id = ?");
        select.bind(1, id);
        if (!select.step() || !select.text(0).empty()) {
            return {};
        }
    }
    std::string key = keys::draw();
    _database.prepare("UPDATE tplayers SET key_hash = ? WHERE id = ?").bind(1, keys::hash(key)).bind(2, id).run();
    return key;
}

// Returns the player's group in this round and finds him one on the first call, so calling it
// again changes nothing. It may write a group, its rivals and the membership in turn. Its callers
// hold a transaction, so that these are stored together.
std::int64_t Tournament::join(std::int64_t player, const Period& period) {
    auto member = _database.prepare("SELECT grp FROM members WHERE player = ? AND period = ?");
    member.bind(1, player).bind(2, period.id);
    if (member.step()) {
        return member.integer(0);
    }
    std::int64_t group = 0;
    // Takes the oldest group of the round that still has room, so groups fill up one after
    // another. The join on tplayers is there to leave rivals out of the count.
    auto open = _database.prepare(
        "SELECT g.id FROM tgroups g WHERE g.period = ? AND (SELECT COUNT(*) FROM members m JOIN tplayers p "
        "ON p.id = m.player WHERE m.grp = g.id AND p.rival < 0) < ? ORDER BY g.id LIMIT 1");
    open.bind(1, period.id).bind(2, kPlayersPerGroup);
    if (open.step()) {
        group = open.integer(0);
    } else {
        _database.prepare("INSERT INTO tgroups(period) VALUES(?)").bind(1, period.id).run();
        group = _database.lastInsertId();
        const std::size_t count = rivals().size();
        for (std::size_t k = 0; k < std::min(kRivalsPerGroup, count); ++k) {
            const std::size_t rival =
                (static_cast<std::size_t>(group) * kRivalStridePerGroup + k * kRivalSpread) % count;
            // A rival with a best of 470 and a luck of 0.5 gets 470 * (0.75 + 0.25 * 0.5) =
            // 411.25. Rounding down to a thousandth makes the stored value the one that recordText
            // shows, and keeps it from passing the rival's best.
            const double target =
                std::floor(rivals()[rival].record * (kLeastRivalGoal + (1 - kLeastRivalGoal) * luck(period.id, rival)) *
                           kRecordSteps) /
                kRecordSteps;
            _database
                .prepare("INSERT OR IGNORE INTO members(player, period, grp, record) "
                         "SELECT id, ?, ?, ? FROM tplayers WHERE rival = ?")
                .bind(1, period.id)
                .bind(2, group)
                .bind(3, target)
                .bind(4, static_cast<std::int64_t>(rival))
                .run();
        }
    }
    _database.prepare("INSERT INTO members(player, period, grp) VALUES(?, ?, ?)")
        .bind(1, player)
        .bind(2, period.id)
        .bind(3, group)
        .run();
    return group;
}

std::vector<Tournament::Row> Tournament::groupRows(std::int64_t group) {
    auto select = _database.prepare("SELECT p.id, p.name, p.facebook_id, p.img_path, p.progress, m.record, p.rival "
                                    "FROM members m JOIN tplayers p ON p.id = m.player WHERE m.grp = ?");
    select.bind(1, group);
    std::vector<Row> rows;
    while (select.step()) {
        rows.push_back(readRow(select));
    }
    sortAndPlace(rows);
    return rows;
}

// Best record first, and the lower id first among equals, so the order is the same at every look.
// Places are not shared: records of 300, 300 and 250 get 1, 2 and 3.
void Tournament::sortAndPlace(std::vector<Row>& rows) {
    std::ranges::sort(
        rows, [](const Row& a, const Row& b) { return a.record != b.record ? a.record > b.record : a.id < b.id; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].place = static_cast<std::int64_t>(i) + 1;
    }
}

std::string Tournament::pictureOf(const Row& row, const std::string& host) const {
    // A rival's picture comes from the list in the program and not from its row. The upper bound
    // covers a row whose index the present list no longer reaches.
    if (row.rival >= 0 && static_cast<std::size_t>(row.rival) < rivals().size()) {
        return fmt::format("http://{}/avatar/{}.png", host, rivals()[row.rival].avatar);
    }
    if (!row.picture.empty()) {
        return row.picture;
    }
    return fmt::format("http://{}/avatar/player_{}.png", host, row.id % kHumanAvatars);
}

// The id and name at the top appear only when an asker is given, and the key only when one was
// just made. Within the rows, record and progress are written as strings, but id and place as
// numbers.
std::string Tournament::listReply(const std::vector<Row>& rows, const std::string& host, const Row* asker,
                                  const std::string& newKey) {
    JsonObject reply;
    reply.add("result", "ok");
    if (asker) {
        reply.add("id", asker->id).add("name", asker->name);
    }
    if (!newKey.empty()) {
        reply.add("key", newKey);
    }
    reply.key("data");
    auto& writer = reply.writer();
    writer.StartArray();
    for (const Row& row : rows) {
        const std::string progress = std::to_string(row.progress);
        const std::string record = recordText(row.record);
        const std::string picture = pictureOf(row, host);
        writer.StartObject();
        writer.Key("id");
        writer.Int64(row.id);
        writer.Key("name");
        writer.String(row.name.c_str(), static_cast<rapidjson::SizeType>(row.name.size()));
        writer.Key("facebook_id");
        writer.String(row.socialId.c_str(), static_cast<rapidjson::SizeType>(row.socialId.size()));
        writer.Key("place");
        writer.Int64(row.place);
        writer.Key("record");
        writer.String(record.c_str());
        writer.Key("progress");
        writer.String(progress.c_str());
        writer.Key("img_path");
        writer.String(picture.c_str(), static_cast<rapidjson::SizeType>(picture.size()));
        writer.EndObject();
    }
    writer.EndArray();
    return reply.finish();
}

std::string Tournament::logIn(const std::string& idText, const std::string& key, const std::string& host,
                              const std::function<bool()>& mayRegister) {
    std::int64_t id = 0;
    if (!idText.empty()) {
        const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // The whole text must be the number: "12a" stops early and is refused, as is a value too
        // large for 64 bits.
        if (error != std::errc() || end != idText.data() + idText.size() || id < 0) {
            throw RequestError("id is not a number");
        }
    }
    Database::Transaction transaction(_database);
    std::optional<Row> player = idText.empty() ? std::nullopt : findPlayer(id);
    if (player && player->rival >= 0) {
        return errorReply("that is a computer rival");
    }
    if (player) {
        checkKey(player->id, key);
    } else if (!mayRegister()) {
        // Reached by an empty id and also by a number that no player has. Such a client is
        // registered under a fresh id, not the one he sent, and learns it from the reply.
        throw keys::tooManyPlayers();
    } else {
        player = findPlayer(registerPlayer());
    }
    // Must follow checkKey, since a player who had no key gets one here. For one who has a key
    // this is empty, and the reply leaves it out.
    const std::string newKey = claim(player->id);
    const Period period = currentPeriod();
    const std::int64_t group = join(player->id, period);
    std::string reply = listReply(groupRows(group), host, &*player, newKey);
    // Comes after the reply is built, so a new key's hash is not committed unless there is a reply
    // to carry the key.
    transaction.commit();
    return reply;
}

// As logIn for a player who already exists: an unknown id is an error here and registers no one.
std::string Tournament::group(std::int64_t id, const std::string& key, const std::string& host) {
    Database::Transaction transaction(_database);
    const std::optional<Row> player = findPlayer(id);
    if (!player || player->rival >= 0) {
        return errorReply("unknown player");
    }
    checkKey(id, key);
    const std::string newKey = claim(id);
    const Period period = currentPeriod();
    const std::int64_t group = join(id, period);
    std::string reply = listReply(groupRows(group), host, &*player, newKey);
    transaction.commit();
    return reply;
}

std::string Tournament::top(std::int64_t id, const std::string& host) {
    const std::optional<Row> player = findPlayer(id);
    if (!player || player->rival >= 0) {
        return errorReply("unknown player");
    }
    // The best of all rounds are the players' runs: a rival's best is the server's to set, not a run that anyone
    // made, and a player who has not run yet has no time to rank, the asker no more than the others.
    auto select = _database.prepare("SELECT id, name, facebook_id, img_path, progress, record, rival FROM tplayers "
                                    "WHERE rival < 0 AND record > 0 ORDER BY record DESC, id ASC LIMIT ?");
    select.bind(1, static_cast<std::int64_t>(kTopRows));
    std::vector<Row> rows;
    while (select.step()) {
        rows.push_back(readRow(select));
        rows.back().place = static_cast<std::int64_t>(rows.size());
    }
    // An asker outside the first fifty is added as one more row. The count uses the same order as
    // the list, a higher record or an equal one with a lower id, so with 64 players ahead of him
    // his place is 65.
    if (player->record > 0 && std::ranges::none_of(rows, [id](const Row& row) { return row.id == id; })) {
        auto rank = _database.prepare(
            "SELECT COUNT(*) + 1 FROM tplayers WHERE rival < 0 AND (record > ? OR (record = ? AND id < ?))");
        rank.bind(1, player->record).bind(2, player->record).bind(3, id);
        Row own = *player;
        own.place = rank.step() ? rank.integer(0) : 0;
        rows.push_back(std::move(own));
    }
    return listReply(rows, host, nullptr);
}

std::string Tournament::friends(std::int64_t id, const std::string& socialIds, const std::string& host) {
    std::vector<std::string> wanted;
    // Each turn takes the text up to the next comma or the end. An empty list skips the loop and
    // leaves the asker alone in the reply, while "a," ends in an empty word and is refused.
    for (std::size_t start = 0; start <= socialIds.size() && !socialIds.empty();) {
        const std::size_t end = std::min(socialIds.find(',', start), socialIds.size());
        std::string word = socialIds.substr(start, end - start);
        if (!texts::isPlainWord(word) || wanted.size() == kMaxFriends) {
            throw RequestError("arr_id is not a list of social ids");
        }
        wanted.push_back(std::move(word));
        start = end + 1;
    }
    const std::optional<Row> player = findPlayer(id);
    if (!player || player->rival >= 0) {
        return errorReply("unknown player");
    }
    std::vector<Row> rows{*player};
    // An id sent twice would otherwise list the same friend twice.
    std::ranges::sort(wanted);
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (const std::string& socialId : wanted) {
        auto select = _database.prepare("SELECT id, name, facebook_id, img_path, progress, record, rival FROM tplayers "
                                        "WHERE facebook_id = ? AND id != ?");
        select.bind(1, socialId).bind(2, id);
        // Nothing makes a social id unique among players, so one id may bring several rows. The
        // asker is left out of the query because he is already the first row.
        while (select.step()) {
            rows.push_back(readRow(select));
        }
    }
    sortAndPlace(rows);
    // The best, and the asker with his real place when he is not among them.
    if (rows.size() > kTopRows + 1) {
        const auto own = std::ranges::find(rows, id, &Row::id);
        // Places are set before the cut, so they stay true after it. Of 80 rows with the asker
        // 73rd, the reply holds places 1 to 50 and then 73. When he is within the first fifty, the
        // last row is just the 51st.
        if (own - rows.begin() >= static_cast<std::ptrdiff_t>(kTopRows)) {
            rows[kTopRows] = *own;
        }
        rows.resize(kTopRows + 1);
    }
    return listReply(rows, host, nullptr);
}

// Code 0 reports a finished round with the player's place in it, and code 1 gives the seconds left
// in the running one. A finished round goes first, and the player joins the running round only
// when there is nothing to report.
std::string Tournament::state(std::int64_t id, const std::string& key) {
    Database::Transaction transaction(_database);
    const std::optional<Row> player = findPlayer(id);
    if (!player || player->rival >= 0) {
        return errorReply("unknown player");
    }
    checkKey(id, key);
    const double now = _clock();
    auto ended =
        _database.prepare("SELECT m.period, m.grp, p.starts, p.ends FROM members m JOIN periods p ON p.id = m.period "
                          "WHERE m.player = ? AND m.reported = 0 AND p.ends <= ? ORDER BY m.period DESC LIMIT 1");
    ended.bind(1, id).bind(2, now);
    if (ended.step()) {
        const Period period{ended.integer(0), ended.real(2), ended.real(3)};
        const std::int64_t group = ended.integer(1);
        const std::vector<Row> rows = groupRows(group);
        const auto own = std::ranges::find(rows, id, &Row::id);
        const std::int64_t place = own != rows.end() ? own->place : static_cast<std::int64_t>(rows.size());
        // Marks the earlier rounds as well, so a player who missed several hears only of the
        // latest, and his next request moves on to the running round.
        _database.prepare("UPDATE members SET reported = 1 WHERE player = ? AND period <= ?")
            .bind(1, id)
            .bind(2, period.id)
            .run();
        transaction.commit();
        return JsonObject().add("result", "ok").add("code", 0).add("place", place).add("id", id).finish();
    }
    const Period period = currentPeriod();
    join(id, period);
    transaction.commit();
    return JsonObject().add("result", "ok").add("code", 1).add("lost", std::max(0.0, period.ends - now)).finish();
}

// Changes only the fields that were sent. All of them are read and checked before the transaction
// opens, so a bad one is refused with nothing written. An empty social id or picture is accepted
// and clears the stored one.
std::string Tournament::changeProfile(const Form& form) {
    const std::int64_t id = form.integer("id", 0, INT32_MAX);
    const std::optional<std::int64_t> progress = form.optionalInteger("progress", 0, 100'000);
    // Below 0 when not given.
    const double record = form.has("record") ? form.number("record", 0, kMaxRecord) : -1;
    const std::optional<std::string> name = form.optionalText("name", 256);
    const std::optional<std::string> socialId = form.optionalText("facebook_id", 64);
    const std::optional<std::string> picture = form.optionalText("img_path", 512);
    const std::string key = form.optionalText("key", 64).value_or("");
    if ((socialId && !socialId->empty() && !texts::isPlainWord(*socialId)) ||
        (picture && !picture->empty() && !texts::isWebAddress(*picture))) {
        throw RequestError("bad social id or picture address");
    }

    Database::Transaction transaction(_database);
    const std::optional<Row> player = findPlayer(id);
    if (!player || player->rival >= 0) {
        return errorReply("unknown player");
    }
    checkKey(id, key);
    if (progress) {
        _database.prepare("UPDATE tplayers SET progress = ? WHERE id = ?").bind(1, *progress).bind(2, id).run();
    }
    if (name) {
        _database.prepare("UPDATE tplayers SET name = ? WHERE id = ?")
            .bind(1, texts::cleanName(*name, 24, player->name))
            .bind(2, id)
            .run();
    }
    if (socialId) {
        _database.prepare("UPDATE tplayers SET facebook_id = ? WHERE id = ?").bind(1, *socialId).bind(2, id).run();
    }
    if (picture) {
        _database.prepare("UPDATE tplayers SET img_path = ? WHERE id = ?").bind(1, *picture).bind(2, id).run();
    }
    if (record >= 0) {
        const double best = record;
        const Period period = currentPeriod();
        // The player must be a member before the second update below, which would otherwise find
        // no row to change. MAX in both updates means that a lower record sent later takes nothing
        // away.
        join(id, period);
        _database.prepare("UPDATE tplayers SET record = MAX(record, ?) WHERE id = ?").bind(1, best).bind(2, id).run();
        _database.prepare("UPDATE members SET record = MAX(record, ?) WHERE player = ? AND period = ?")
            .bind(1, best)
            .bind(2, id)
            .bind(3, period.id)
            .run();
    }
    transaction.commit();
    return okReply();
}
