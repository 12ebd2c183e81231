// The tournament screen's three lists and their avatars.

#include "engine/base/WeakPtr.h"
#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/text/TextInterface.h"
#include "engine/widgets/MenuItem.h"
#include "online/tournament/TournamentLayer.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

const std::string kOwnRow = "ini/tournament/items/item_my.xml";
const std::string kOtherRow = "ini/tournament/items/item_player.xml";
// A top list that holds the player's own row past the first fifty shows his real place in it.
constexpr std::size_t kTopRows = 50;
// An avatar is a small picture; nothing larger is taken.
constexpr std::size_t kMostAvatarBytes = 256 * 1024;
// A record of 0 is a player who has not run yet: no run ends at the start.
constexpr float kNoRecord = 0;

UserData& store() {
    return UserData::shared();
}

// Gives 0 when the save holds no id. The lists find the player's own row by comparing this number
// with each row's id.
int clientId() {
    return store().get<int>("id_client", 0);
}

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Looks the path up twice, because the text needs only a TextInterface while the alignment needs a
// Label. A path that leads to neither changes nothing.
void setLeftText(engine::Node* row, std::string_view path, const std::string& text) {
    if (auto* label = getNodeByPath<engine::TextInterface>(row, path)) {
        label->setString(text);
    }
    if (auto* label = getNodeByPath<engine::Label>(row, path)) {
        label->setHorizontalAlignment(engine::TextHAlignment::Left);
    }
}

} // namespace

void TournamentLayer::openTournamentList() {
    openServerList(groupPlayers, groupTabButton, [] { OnlineConnector::shared().updateTournament(clientId()); });
}

void TournamentLayer::openAllList() {
    openServerList(topPlayers, allTabButton, [] { OnlineConnector::shared().topTournament(clientId()); });
}

// Shared by the group and top tabs. A kept list is drawn at once; an empty one goes through ask(),
// and its reply reaches updatePlayersTournament() through the observer added in onEnter().
void TournamentLayer::openServerList(const std::vector<PlayerInfo>& shown, engine::MenuItem* tab,
                                     const std::function<void()>& ask) {
    // Rows are drawn by the tab flags as they stand when the reply arrives, so a change of tab
    // while a list is on its way would draw it under the wrong tab.
    if (busy) {
        return;
    }
    showListArea(false);
    // Both flags must be set before the rows are drawn, since updatePlayersTournament() reads them
    // to choose places, pictures and the empty note.
    friendsTabShown = false;
    groupTabShown = tab == groupTabButton;
    busy = true;
    if (!shown.empty()) {
        updatePlayersTournament(shown, kShownAgain);
    } else {
        ask();
    }
    markTabs(tab);
}

// With a profile in the save this works like the server tabs, but in two requests: first the
// social profile, then the game's rows for those friends. Without one it offers the login instead
// and leaves busy unset, so that the other tabs still answer.
void TournamentLayer::openFriendsList() {
    if (busy) {
        return;
    }
    if (scrollMenu) {
        scrollMenu->setVisible(false);
    }
    if (updateListLabel) {
        updateListLabel->setVisible(true);
    }
    showEmptyNote({});
    groupTabShown = false;
    friendsTabShown = true;
    if (!store().get_string("profile_id").empty()) {
        if (loginButton) {
            loginButton->setEnabled(false);
            loginButton->setVisible(false);
        }
        if (connectLabel) {
            connectLabel->setVisible(false);
        }
        busy = true;
        if (!friendsPlayers.empty()) {
            updatePlayersTournament(friendsPlayers, kShownAgain);
        } else {
            OnlineConnector::shared().requestProfileFB();
        }
    } else {
        if (updateListLabel) {
            updateListLabel->setVisible(false);
        }
        if (loginButton) {
            loginButton->setVisible(true);
            loginButton->setEnabled(true);
        }
        if (connectLabel) {
            connectLabel->setVisible(true);
        }
    }
    markTabs(friendsTabButton);
}

// Second step of the friends list. The users are kept in friends because the rows drawn later take
// their picture addresses from it by facebook_id.
void TournamentLayer::updateFacebookPlayersTournament(std::map<std::string, OnlineConnector::FacebookUser> users) {
    friends = std::move(users);
    // With no friends there is nothing to ask the server. Drawing an empty list shows the note and
    // also clears busy.
    if (friends.empty()) {
        updatePlayersTournament({}, static_cast<int>(PlayersType::friends));
        return;
    }
    std::string ids;
    for (const auto& [id, user] : friends) {
        // The comma goes before each id but the first: "12" and "34" become "12,34".
        ids += (ids.empty() ? "" : ",") + id;
    }
    OnlineConnector::shared().friendsTournament(clientId(), ids);
}

// Draws any of the lists, fresh or kept. The rows come by value, so a kept list passed in is a
// copy and stays whole while the members are changed here.
void TournamentLayer::updatePlayersTournament(std::vector<PlayerInfo> rows, int type) {
    if (!scrollMenu) {
        // Without this the tabs would go on ignoring presses, as no row will ever be drawn to end
        // the wait.
        busy = false;
        return;
    }
    scrollMenu->removeAllItems();
    if (connectLabel) {
        connectLabel->setVisible(false);
    }
    showListArea(true);
    // The first list to arrive for an unregistered player completes the registration.
    // registerPlayer() writes the flag, so later lists skip this, and asks for the group's list
    // once more.
    if (!store().get<bool>("is_register_tournament", false)) {
        registerPlayer();
    }
    // The icons and the list number change together: a download begun for the earlier rows carries
    // the old number and is dropped by onRequestImgComplete().
    rowIcons.clear();
    ++_listNumber;
    const int own = clientId();
    if (type == static_cast<int>(PlayersType::group)) {
        groupPlayers = rows;
    } else if (type == static_cast<int>(PlayersType::top)) {
        topPlayers = rows;
    } else if (type == static_cast<int>(PlayersType::friends)) {
        friendsPlayers = rows;
    }
    // A list shown again does not say which one it is, so the selected tab decides.
    const bool isFriendsList =
        type == static_cast<int>(PlayersType::friends) || (type == kShownAgain && friendsTabShown);
    showEmptyNote(!rows.empty() ? "" : isFriendsList ? "tournament_friends_empty" : "tournament_list_empty");
    const std::string ownPicture = store().get_string("profile_url_image");
    const Language& language = Language::shared();
    const std::string levelWord = language.string("level");
    float height = 0;
    for (std::size_t i = 0; i < std::min(rows.size(), kMostRows); ++i) {
        const PlayerInfo& player = rows[i];
        const bool isOwn = player.id == own;
        const IntrusivePtr<engine::Node> row = xmlLoader::load_node(isOwn ? kOwnRow : kOtherRow);
        if (!row) {
            // The empty slot keeps rowIcons in step with the row numbers. Without it, each later
            // avatar would land one row off.
            rowIcons.emplace_back();
            continue;
        }
        // The first row keeps its layout's position; the others go below by the summed heights.
        // With rows 80 high, the second is at -80 and the third at -160.
        if (height != 0) {
            row->setPositionY(-height);
        }
        row->setName(toStr(static_cast<int>(i)));
        scrollMenu->addItem(row);
        setLeftText(row.get(), "name_player", player.name);
        setLeftText(row.get(), "level", levelWord + " " + toStr(player.progress));
        // Only on the top tab. With 51 rows and the player's own last, at place 734, his row shows
        // 734 and not 51.
        const bool showsRealPlace = !groupTabShown && !friendsTabShown && rows.size() > kTopRows && isOwn;
        if (auto* place = getNodeByPath<engine::TextInterface>(row.get(), "place")) {
            place->setString(toStr(showsRealPlace ? player.place : static_cast<int>(i) + 1));
        }
        rowIcons.emplace_back(getNodeByPath<engine::Sprite>(row.get(), "l_icon/icon"));
        const int index = static_cast<int>(i);
        // The picture's address depends on the tab and row: a friend's comes from the social
        // profile, another player's from the server's row, and the player's own from the save. A
        // row with no address keeps the layout's picture.
        if (!player.facebook_id.empty() && friendsTabShown && friends.contains(player.facebook_id)) {
            uploadImage(index, friends.at(player.facebook_id).url);
        }
        if (!isOwn && player.img_path.starts_with("http") && !friendsTabShown) {
            uploadImage(index, player.img_path);
        }
        if (isOwn && ownPicture.starts_with("http")) {
            uploadImage(index, ownPicture);
        }
        // The place is the row's position in the group list, so index 3 is saved as "4".
        // showPlace() reads the same key when the screen opens or a result comes.
        if (isOwn && groupTabShown) {
            store().write("place", toStr(index + 1));
            if (auto* label = dynamic_cast<engine::TextInterface*>(placeLabel.get())) {
                label->setString(store().get_string("place"));
            }
        }
        setLeftText(row.get(), "timerp/value_time",
                    player.record > kNoRecord ? getTimeRemainT(false, true, player.record)
                                              : language.string("tournament_no_time"));
        height += row->getContentSize().height;
    }
    scrollMenu->align(1);
    busy = false;
}

// Downloads a picture for one row. The reply may come after the screen is gone or another list is
// shown, hence the weak pointer and the list number taken at sending.
void TournamentLayer::uploadImage(int row, const std::string& url) {
    if (!isWebAddress(url)) {
        return;
    }
    engine::HttpRequest request{.url = url};
    request.maxReplyBytes = kMostAvatarBytes;
    engine::http().send(std::move(request), [screen = engine::WeakPtr<TournamentLayer>(this), row,
                                             list = _listNumber](const engine::HttpResponse& response) {
        if (TournamentLayer* self = screen.get()) {
            self->onRequestImgComplete(response, row, list);
        }
    });
}

void TournamentLayer::onRequestImgComplete(const engine::HttpResponse& response, int row, unsigned listNumber) {
    if (!response.succeeded || response.status != 200 || listNumber != _listNumber) {
        return;
    }
    // The length is checked here because requests go out while the rows are still being added. A
    // list of 51 rows gets its avatars, one of 52 none. A slot is null when its row or icon was
    // not found.
    if (rowIcons.size() > kMostAvatars || row < 0 || static_cast<std::size_t>(row) >= rowIcons.size() ||
        !rowIcons[row]) {
        return;
    }
    const std::string key = "avatar:" + toStr(getId()) + ":" + toStr(row);
    const IntrusivePtr<engine::Texture> texture = engine::textures().loadFromMemory(key, response.body);
    if (!texture) {
        return;
    }
    engine::Sprite& icon = *rowIcons[row];
    // The picture takes the place of the layout's, at the same size.
    const engine::Size shown{icon.getContentSize().width * icon.getScaleX(),
                             icon.getContentSize().height * icon.getScaleY()};
    icon.setTexture(texture);
    // The row holds it; the next list downloads its pictures again.
    engine::textures().remove(key);
    const engine::Size size = icon.getContentSize();
    // Guards the division; a picture without a size leaves the scale as it was.
    if (size.width > 0 && size.height > 0) {
        icon.setScale(shown.width / size.width, shown.height / size.height);
    }
}

void TournamentLayer::markTabs(engine::MenuItem* selected) {
    for (engine::MenuItem* tab : {groupTabButton, allTabButton, friendsTabButton}) {
        if (!tab) {
            continue;
        }
        if (engine::Node* lit = getNodeByPath(tab, "content/lit")) {
            lit->setVisible(tab == selected);
        }
    }
}

void TournamentLayer::fetchShownList() {
    // The open functions return at once while busy is set, so a wait that was cut short has to be
    // ended first. A list still kept is redrawn; an empty one is asked for again.
    busy = false;
    if (friendsTabShown) {
        openFriendsList();
    } else if (groupTabShown) {
        openTournamentList();
    } else {
        openAllList();
    }
}

// Swaps the list with the updating label. Hiding the list also clears the note and the login
// widgets; showing it leaves those to the caller.
void TournamentLayer::showListArea(bool shown) {
    if (scrollMenu) {
        scrollMenu->setVisible(shown);
    }
    if (updateListLabel) {
        updateListLabel->setVisible(!shown);
    }
    if (!shown) {
        showEmptyNote({});
        if (loginButton) {
            loginButton->setVisible(false);
        }
        if (connectLabel) {
            connectLabel->setVisible(false);
        }
    }
}

// An empty key only hides the label and leaves its old text in place.
void TournamentLayer::showEmptyNote(std::string_view key) {
    auto* label = dynamic_cast<engine::TextInterface*>(emptyLabel.get());
    if (!label) {
        return;
    }
    emptyLabel->setVisible(!key.empty());
    if (!key.empty()) {
        label->setString(Language::shared().string(key));
    }
}
