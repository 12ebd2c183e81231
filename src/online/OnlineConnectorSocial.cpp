// OnlineConnector: the player's profile and friends from the social network's graph interface.

#include "engine/base/Log.h"
#include "online/OnlineConnector.h"
#include "online/ReplyReading.h"
#include "platform/Analytics.h"
#include "platform/Facebook.h"
#include "playerdata/UserData.h"

#include <memory>

namespace {

constexpr const char* kProfileQuery = "me?fields=id,name,picture&access_token=";
constexpr const char* kFriendsQuery = "me?fields=friends%7Bid,name,picture%7Burl%7D%7D&access_token=";

OnlineConnector::FacebookUser readUser(const RapidJsonNode& node) {
    return {.id = node.get<std::string>("id"),
            .name = shownPlayerName(node.get<std::string>("name")),
            .url = node.node("picture").node("data").get<std::string>("url")};
}

} // namespace

void OnlineConnector::requestProfileFB() {
    request(graphApiBase() + kProfileQuery + facebook::getToken(),
            [this](const std::string& reply, float) { responseRequestFBProfile(reply); });
}

void OnlineConnector::requestFriendsFB() {
    request(graphApiBase() + kFriendsQuery + facebook::getToken(),
            [this](const std::string& reply, float) { responseRequestFBFriends(reply); });
}

bool OnlineConnector::retryAfterGraphError(const RapidJsonNode& reply, void (OnlineConnector::*request)()) {
    const RapidJsonNode error = reply.node("error");
    if (!reply.contain("error") || !error) {
        return false;
    }
    engine::log("Code Error:( \"{}\" ) , Message: ( \"{}\" )", reply::integer(error, "code"),
                error.get<std::string>("message"));
    // The reply is of no use. A screen waiting for it may let the player go on; should the login below succeed, the
    // request's next reply still comes to it.
    requestObserver.pushevent(false);
    // A login that keeps failing the same way must not send requests for ever.
    if (_graphRetriesLeft == 0) {
        return true;
    }
    --_graphRetriesLeft;
    facebook::login([request, isPending = std::make_shared<bool>(true)](bool succeeded) {
        if (succeeded && std::exchange(*isPending, false)) {
            (OnlineConnector::shared().*request)();
        }
    });
    return true;
}

void OnlineConnector::responseRequestFBProfile(const std::string& text) {
    RapidJsonNode reply;
    const bool isJson = reply.parse(text);
    if (retryAfterGraphError(reply, &OnlineConnector::requestProfileFB)) {
        return;
    }
    const FacebookUser profile = readUser(reply);
    // What the player has stored stays until a reply really names him.
    if (!isJson || !reply.isObject() || profile.id.empty()) {
        engine::log("online: the social profile reply names nobody");
        requestObserver.pushevent(false);
        return;
    }
    _graphRetriesLeft = 1;

    UserData& store = UserData::shared();
    const int tournamentId = store.get<int>("id_client", 0);
    analytics::tournament::connect_facebook(tournamentId, profile.name, store.get<int>("level_passed", 0));
    store.write_string("profile_id", profile.id);
    store.write_string("profile_name", profile.name);
    store.write_string("profile_url_image", profile.url);
    store.save();
    // The player keeps the one name he goes by everywhere; the social account gives his picture and lets friends
    // find him.
    changeProfile({{"id", toStr(tournamentId)}, {"facebook_id", profile.id}, {"img_path", profile.url}});
    requestFriendsFB();
}

void OnlineConnector::responseRequestFBFriends(const std::string& text) {
    RapidJsonNode reply;
    const bool isJson = reply.parse(text);
    if (retryAfterGraphError(reply, &OnlineConnector::requestFriendsFB)) {
        return;
    }
    // A list that shows friends is not emptied by a reply that is not a list at all.
    if (!isJson || !reply.isObject()) {
        requestObserver.pushevent(false);
        return;
    }
    _graphRetriesLeft = 1;
    std::map<std::string, FacebookUser> friends;
    const RapidJsonNode data = reply.node("friends").node("data");
    for (std::size_t index = 0; reply.node("friends").isObject() && data.isArray() && index < data.size(); ++index) {
        if (FacebookUser user = readUser(data.node(index)); !user.id.empty()) {
            friends.insert_or_assign(user.id, std::move(user));
        }
    }
    facebookUsersObserver.pushevent(std::move(friends));
}
