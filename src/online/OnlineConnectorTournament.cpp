// OnlineConnector: registering for tournaments, their three player lists, and the end of a period.

#include "online/OnlineConnector.h"
#include "online/ReplyReading.h"
#include "playerdata/UserData.h"

#include <map>
#include <optional>

namespace {

enum class RowKeys { login, all };

// Addresses that were stored with a space in place of their first "&" come back whole.
std::string mendPictureAddress(std::string address) {
    if (address.starts_with("http")) {
        if (const std::size_t space = address.find(' '); space != std::string::npos) {
            address[space] = '&';
        }
    }
    return address;
}

std::vector<OnlineConnector::PlayerInfoTournamet> readRows(const RapidJsonNode& reply, RowKeys keys,
                                                           bool mendsPictures) {
    std::vector<OnlineConnector::PlayerInfoTournamet> rows;
    const RapidJsonNode data = reply.node("data");
    for (std::size_t index = 0; data.isArray() && index < data.size(); ++index) {
        const RapidJsonNode element = data.node(index);
        OnlineConnector::PlayerInfoTournamet& row = rows.emplace_back();
        row.id = reply::integer(element, "id");
        row.name = shownPlayerName(element.get<std::string>("name"));
        row.record = reply::real(element, "record");
        row.progress = reply::integer(element, "progress");
        if (keys == RowKeys::all) {
            row.facebook_id = element.get<std::string>("facebook_id");
            row.place = reply::integer(element, "place");
            row.img_path = element.get<std::string>("img_path");
            if (mendsPictures) {
                row.img_path = mendPictureAddress(row.img_path);
            }
        }
    }
    return rows;
}

// The common start of every tournament reply: nothing comes of one that is not JSON or not "ok", but the request
// counts as failed, so that a screen waiting for it can let the player try again, or tell him why it was refused.
std::optional<RapidJsonNode> readReply(OnlineConnector& connector, const std::string& text) {
    RapidJsonNode reply;
    const bool isJson = reply.parse(text);
    connector.tournamentRefusal = isJson && !reply::isOk(reply) ? reply.get<std::string>("refused") : std::string();
    if (!isJson || !reply::isOk(reply)) {
        connector.requestObserver.pushevent(false);
        return std::nullopt;
    }
    return reply;
}

// Stores the player's tournament id and name from the root of a reply; returns the id. The name is his own once he
// has one: the server names a new player by number until it hears better.
int storeIdentity(const RapidJsonNode& reply) {
    const int id = reply::integer(reply, "id");
    UserData& store = UserData::shared();
    store.write_string("id_client", toStr(id));
    const std::string own = OnlineConnector::playerName();
    store.write_string("name", own.empty() ? plainServerText(reply.get<std::string>("name")) : own);
    return id;
}

// Stores the 1-based place of the player's own row; the last of his rows counts. Returns its index, if any.
std::optional<std::size_t> storeOwnPlace(const std::vector<OnlineConnector::PlayerInfoTournamet>& rows, int id) {
    std::optional<std::size_t> own;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].id == id) {
            own = index;
        }
    }
    if (own) {
        UserData::shared().write_string("place", toStr(static_cast<int>(*own + 1)));
        UserData::shared().save();
    }
    return own;
}

} // namespace

void OnlineConnector::loginTournament(const std::string& id) {
    PostString body;
    body.set("id", id);
    if (!id.empty()) {
        addTournamentKey(body, id);
    }
    post("/login.php", body, [this](const std::string& reply, float) { responseLoginTournament(reply); });
}

void OnlineConnector::updateTournament(int id) {
    PostString body;
    body.set("id", id);
    addTournamentKey(body, toStr(id));
    post("/info.php", body, [this](const std::string& reply, float) { responseUpdateTournament(reply); });
}

void OnlineConnector::topTournament(int id) {
    PostString body;
    body.set("id", id).set("type", "0");
    post("/rating.php", body, [this](const std::string& reply, float) { responseTopTournament(reply); });
}

void OnlineConnector::friendsTournament(int id, const std::string& friendIds) {
    PostString body;
    body.set("id", id).set("type", "1").set("arr_id", friendIds);
    post("/rating.php", body, [this](const std::string& reply, float) { responseFriendTournament(reply); });
}

void OnlineConnector::tournamentFinish(int id, int type) {
    PostString body;
    body.set("id", id);
    if (type == 1) {
        body.set("type", "1");
    }
    addTournamentKey(body, toStr(id));
    post("/game.php", body, [this](const std::string& reply, float) { responseFinishTournament(reply); });
}

void OnlineConnector::responseLoginTournament(const std::string& text) {
    const auto reply = readReply(*this, text);
    if (!reply) {
        return;
    }
    const int id = storeIdentity(*reply);
    keepKey(tournamentAccount(toStr(id)), *reply);
    UserData& store = UserData::shared();
    store.save();
    const int levelsPassed = store.level_getCountPassed();
    const std::string name = playerName();
    std::map<std::string, std::string> profile{{"id", toStr(store.get<int>("id_client", 0))},
                                               {"progress", toStr(levelsPassed)}};
    if (!name.empty()) {
        profile.emplace("name", name);
    }
    changeProfile(std::move(profile));

    auto rows = readRows(*reply, RowKeys::login, false);
    if (const auto own = storeOwnPlace(rows, id)) {
        rows[*own].progress = levelsPassed;
        if (!name.empty()) {
            rows[*own].name = name;
        }
    }
    tournamentPlayersObserver.pushevent(std::move(rows), PlayersType::group);
}

void OnlineConnector::responseUpdateTournament(const std::string& text) {
    const auto reply = readReply(*this, text);
    if (!reply) {
        return;
    }
    const int id = storeIdentity(*reply);
    keepKey(tournamentAccount(toStr(id)), *reply);
    UserData::shared().write_string("is_register_tournament", toStr(true));
    UserData::shared().save();

    auto rows = readRows(*reply, RowKeys::all, true);
    // A player who registered before the server heard his name gets it there now.
    const std::string name = playerName();
    if (const auto own = storeOwnPlace(rows, id); own && !name.empty() && rows[*own].name != name) {
        rows[*own].name = name;
        changeProfile({{"id", toStr(id)}, {"name", name}});
    }
    tournamentPlayersObserver.pushevent(std::move(rows), PlayersType::group);
}

void OnlineConnector::responseTopTournament(const std::string& text) {
    if (const auto reply = readReply(*this, text)) {
        tournamentPlayersObserver.pushevent(readRows(*reply, RowKeys::all, true), PlayersType::top);
    }
}

void OnlineConnector::responseFriendTournament(const std::string& text) {
    if (const auto reply = readReply(*this, text)) {
        tournamentPlayersObserver.pushevent(readRows(*reply, RowKeys::all, false), PlayersType::friends);
    }
}

void OnlineConnector::responseFinishTournament(const std::string& text) {
    const auto reply = readReply(*this, text);
    if (!reply) {
        return;
    }
    GameInfo info;
    if (reply::integer(*reply, "code") == 1) {
        info.code = 1;
        info.lost = reply::real(*reply, "lost");
    } else {
        const int place = reply::integer(*reply, "place");
        loginTournament(toStr(reply::integer(*reply, "id")));
        info.place = place;
    }
    tournamentFinishObserver.pushevent(info);
}
