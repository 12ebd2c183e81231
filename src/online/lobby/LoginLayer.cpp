#include "online/lobby/LoginLayer.h"

#include "battle/board/LevelParams.h"
#include "devtools/LogLayer.h"
#include "engine/actions/Actions.h"
#include "engine/text/TextInterface.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/OnlineConnector.h"
#include "online/OnlineTypes.h"
#include "online/ReplyReading.h"
#include "online/lobby/FindOpponentLayer.h"
#include "platform/PlayServises.h"
#include "playerdata/ScoreCounter.h"
#include "shop/ShopLayer2.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/json/RapidJsonNode.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

const std::string kLayout = "ini/multiplayer/login.xml";
const std::string kRowLayout = "ini/multiplayer/leaderboard_item.xml";
const std::string kNoGoldDialog = "ini/dialogs/nogold.xml";
const std::string kNoServicesDialog = "ini/dialogs/android_playservices_on_disabled.xml";
constexpr std::string_view kRefreshKey = "refreshstatistic";
constexpr float kRefreshSeconds = 10;
constexpr int kAllPlayers = -1;

// Row members are texts; a missing one, or one of another kind, reads as empty.
std::string member(const RapidJsonNode& row, std::string_view key) {
    return plainServerText(row.get<std::string>(key));
}

// The server sends its counts as bare digits; the player reads them grouped, as everywhere else in his language.
std::string countMember(const RapidJsonNode& row, std::string_view key) {
    const std::string text = member(row, key);
    return text.empty() ? text : Language::shared().number(strToInt64(text));
}

// Wide enough for any two counts a server may send.
std::string defeats(const RapidJsonNode& row) {
    return Language::shared().number(static_cast<std::int64_t>(strTo<int>(member(row, "game_count"))) -
                                     strTo<int>(member(row, "win_count")));
}

// There is no server to ask: on the desktop, the game's own could not start or has ended for good.
bool isOnlinePlayOff() {
    return Config::shared().get("multiplayerServerURL").empty();
}

bool exists(const RapidJsonNode& node) {
    return static_cast<bool>(node);
}

bool isOwnRow(const RapidJsonNode& row) {
    const int ownId = OnlineConnector::shared().localPlayer.id;
    return ownId != -1 && strTo<int>(member(row, "id")) == ownId;
}

// The row's texts are macros of its layout, set around its load.
std::vector<std::pair<std::string, std::string>> rowMacros(const RapidJsonNode& row) {
    return {
        {"player_position", countMember(row, "rank")},
        {"player_name", shownPlayerName(row.get<std::string>("nickname"))},
        {"player_victory", countMember(row, "win_count")},
        {"player_defeat", defeats(row)},
        {"player_score", countMember(row, "score")},
    };
}

// A row shown before is loaded again in its place.
void reloadRow(zbMenuItem& item, const RapidJsonNode& row) {
    const xmlLoader::macros::Temporal macros(rowMacros(row));
    if (engine::Node* normal = item.getChildByName("normal")) {
        normal->removeAllChildren();
    }
    xmlLoader::load(&item, kRowLayout);
}

// The rows alternate their two colours; the player's own has a third, wherever it stands.
void paintRow(zbMenuItem& item, int index, bool isOwn) {
    const std::string colour = item.getParamCollection().get(isOwn ? "color_own" : "color" + toStr(index % 2));
    if (engine::Node* background = getNodeByPath(&item, "normal/bg")) {
        background->setColor(strTo<engine::Color3B>(colour));
    }
}

} // namespace

LoginLayer::~LoginLayer() {
    PlayServises::OnConnected.remove(getId());
    PlayServises::OnConnectFailed.remove(getId());
    OnlineConnector& connector = OnlineConnector::shared();
    connector.connectionObserver.remove(getId());
    connector.requestObserver.remove(getId());
    connector.loginObserver.remove(getId());
    connector.statisticObserver.remove(getId());
}

bool LoginLayer::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setName("lobby");
    LogLayer::shared();
    load(kLayout);
    showFee();
    setDisapparanceOnBackButton(true);
    if (PlayServises::isConnected()) {
        startLogin();
    } else {
        PlayServises::OnConnected.add(getId(), [this] { startLogin(); });
        PlayServises::OnConnectFailed.add(getId(), [this] { cannotLogin(); });
        PlayServises::init(true);
    }
    // What a duel holds is read here, before one is asked for: once a live rival is found, the duel runs on his
    // clock as well as the player's, and waits for neither.
    runAction(engine::make<engine::CallFunc>([] { TutorialManager::shared().dispatch("lobby_opened"); }));
    return true;
}

// The terms beside the duel button name the gold that the first bet asks the player to hold, in the sentence's own
// place for each language.
void LoginLayer::showFee() {
    const LevelParams& params = LevelParams::shared();
    const LevelParams::Bet bet =
        params.getMultiplayerBetsCount() > 0 ? params.getMultiplayerBet(0) : LevelParams::Bet{};
    if (auto* fee = getNodeByPath<engine::TextInterface>(this, "window/terms/fee")) {
        fee->setString(formatText(Language::shared().string("lobby_fee"), bet.cost));
    }
}

void LoginLayer::onEnter() {
    BlurredLayer::onEnter();
    scheduleUpdate();
    refreshStatistic(0);
}

void LoginLayer::onExit() {
    BlurredLayer::onExit();
    unscheduleUpdate();
}

void LoginLayer::update(float) {
    showOwnRowWhereTheBoardHidesIt();
}

void LoginLayer::showOwnRowWhereTheBoardHidesIt() {
    const std::string path = getParamCollection().get("pathto_player_row");
    engine::Node* pinned = path.empty() ? nullptr : getNodeByPath(this, path);
    if (!pinned || !_isRecordShown) {
        return;
    }
    const auto* menu = getNodeByPath<ScrollMenu>(this, getParamCollection().get("pathto_leaderboard_menu", "somepath"));
    // Without the board in sight (no connection) neither row stands.
    const bool shown = menu && menu->isVisible() && !isOwnRowInView();
    pinned->setVisible(shown);
    // The rule between the board and the row goes with the row: alone, it would underline nothing.
    const std::string rulePath = getParamCollection().get("pathto_player_row_rule");
    if (engine::Node* rule = rulePath.empty() ? nullptr : getNodeByPath(this, rulePath)) {
        rule->setVisible(shown);
    }
}

bool LoginLayer::isOwnRowInView() {
    const auto* menu = getNodeByPath<ScrollMenu>(this, getParamCollection().get("pathto_leaderboard_menu", "somepath"));
    const engine::Node* item = menu && _ownIndex >= 0 ? menu->getItem(_ownIndex) : nullptr;
    if (!item || !item->getParent()) {
        return false;
    }
    // Wholly in the window: a row cut in half by its edge is not read as shown.
    const engine::Rect view = menu->getScissorRect();
    const float half = std::abs(menu->getGrisSize().height) / 2;
    const float middle = menu->convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())).y;
    constexpr float kSlack = 1;
    return middle - half >= view.minY() - kSlack && middle + half <= view.maxY() + kSlack;
}

MenuCallback LoginLayer::get_callback_by_description(const std::string& description) {
    if (description == "find_opponent") {
        return [this](engine::Ref*) { startSearchOpponent(); };
    }
    if (description == "reconnect") {
        return [this](engine::Ref*) { startLogin(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void LoginLayer::startLogin() {
    OnlineConnector& connector = OnlineConnector::shared();
    if (!connector.checkUserInfo()) {
        return;
    }
    if (isOnlinePlayOff()) {
        runEvent("online_off");
        displayPlayerName();
        return;
    }
    connector.connectionObserver.add(getId(), [this](bool) { onConnectionFailed(); });
    // A change of the connection is told, but not a server that could never be reached, nor a login that failed.
    connector.requestObserver.add(getId(), [this](bool ok) {
        if (!ok) {
            onConnectionFailed();
        }
    });
    runEvent("connecting");
    schedule(kRefreshKey, kRefreshSeconds, [this](float dt) { refreshStatistic(dt); });
    connector.loginObserver.add(getId(), [this](bool ok, int id) { onLogin(ok, id); });
    connector.login();
}

void LoginLayer::onLogin(bool ok, int id) {
    const std::string& refusal = OnlineConnector::shared().loginRefusal;
    if (!ok && (refusal == "key" || refusal == "busy")) {
        _isRefused = true;
        unschedule(kRefreshKey);
        runEvent("login_refused_" + refusal);
        displayPlayerName();
        return;
    }
    // A server that answers with anything else is as good as none; the player may try again.
    if (!ok) {
        onConnectionFailed();
        return;
    }
    serverPlayerId = id;
    runEvent("connection_ok");
    requestStatistic(serverPlayerId);
}

void LoginLayer::onConnectionFailed() {
    runEvent("connection_failed");
    // The record that was shown stays, and the player's name is known without the server.
    if (serverPlayerId == -1) {
        displayPlayerName();
    }
}

void LoginLayer::displayPlayerName() {
    const std::string path = getParamCollection().get("pathto_player_name");
    if (auto* label = path.empty() ? nullptr : getNodeByPath<engine::TextInterface>(this, path)) {
        label->setString(OnlineConnector::shared().localPlayer.nickname);
    }
}

void LoginLayer::refreshStatistic(float) {
    if (_isRefused) {
        return;
    }
    if (isOnlinePlayOff() ||
        OnlineConnector::shared().connectionState == OnlineConnector::ConnectionState::disconnected) {
        return;
    }
    _ownRowAsked = false;
    requestStatistic(kAllPlayers);
}

void LoginLayer::requestStatistic(int id) {
    OnlineConnector& connector = OnlineConnector::shared();
    connector.statisticObserver.add(getId(), [this](bool ok, const RapidJsonNode& reply) { onStatistic(ok, reply); });
    connector.statistic(kLeaderboardRows, 0, id);
}

void LoginLayer::onStatistic(bool ok, const RapidJsonNode& reply) {
    if (_isRefused) {
        return;
    }
    // A failed reply shows no figures, and the next refresh asks again. Until a record has come, the player's name
    // stands in its place rather than a connection that seems to go on.
    if (!ok) {
        runEvent("statistic_fail");
        if (!_isRecordShown) {
            displayPlayerName();
        }
        return;
    }
    displayStatistic(reply);
    runEvent("statistic_ok");
    OnlineConnector& connector = OnlineConnector::shared();
    const int ownId = connector.localPlayer.id;
    const RapidJsonNode scores = reply.node("scores");
    if (!exists(scores)) {
        // The player's own statistic: it updates his row where the board shows him already (a board that came
        // before the login could not mark him), and otherwise goes after the board.
        const int id = strTo<int>(member(reply, "id"));
        const auto shown = std::find(_boardIds.begin(), _boardIds.end(), id);
        addOrUpdateItemToLeaderboard(reply, id != -1 && shown != _boardIds.end()
                                                ? static_cast<int>(shown - _boardIds.begin())
                                                : kLeaderboardRows);
        displayPlayerStatistic(reply);
        connector.statisticObserver.remove(getId());
        return;
    }
    displayLeaderboards(scores);
    for (std::size_t index = 0; scores.isArray() && index < scores.size(); ++index) {
        const RapidJsonNode row = scores.node(index);
        if (strTo<int>(member(row, "id")) == ownId) {
            displayPlayerStatistic(row);
            connector.statisticObserver.remove(getId());
            return;
        }
    }
    // Once for each board: a server that answers the own request with a board again is not asked for ever.
    if (ownId != -1 && !std::exchange(_ownRowAsked, true)) {
        requestStatistic(ownId);
    }
}

void LoginLayer::displayStatistic(const RapidJsonNode& reply) {
    if (!exists(reply.node("online_count")) || !exists(reply.node("player_count"))) {
        return;
    }
    auto* label =
        getNodeByPath<engine::TextInterface>(this, getParamCollection().get("pathto_online_out_of_total", "somepath"));
    if (label) {
        const Language& language = Language::shared();
        label->setString(fmt::format("{}/{}", language.number(reply::integer(reply, "online_count")),
                                     language.number(reply::integer(reply, "player_count"))));
    }
}

void LoginLayer::displayPlayerStatistic(const RapidJsonNode& row) {
    _isRecordShown = true;
    displayOwnRow(row);
    const std::pair<std::string_view, std::string> fields[] = {
        {"pathto_player_name", shownPlayerName(row.get<std::string>("nickname"))},
        {"pathto_player_victory", countMember(row, "win_count")},
        {"pathto_player_defeat", defeats(row)},
        {"pathto_player_rating", countMember(row, "rank")},
        {"pathto_player_score", countMember(row, "score")},
    };
    for (const auto& [parameter, text] : fields) {
        const std::string path = getParamCollection().get(std::string(parameter));
        if (path.empty()) {
            continue;
        }
        if (auto* label = getNodeByPath<engine::TextInterface>(this, path)) {
            label->setString(text);
        }
    }
}

void LoginLayer::displayOwnRow(const RapidJsonNode& row) {
    const std::string path = getParamCollection().get("pathto_player_row");
    auto* item = path.empty() ? nullptr : getNodeByPath<zbMenuItem>(this, path);
    if (!item) {
        return;
    }
    reloadRow(*item, row);
    paintRow(*item, 0, true);
    showOwnRowWhereTheBoardHidesIt();
}

void LoginLayer::displayLeaderboards(const RapidJsonNode& rows) {
    // The board asked for so many rows; a longer list shows no more.
    const std::size_t shown = rows.isArray() ? std::min<std::size_t>(rows.size(), kLeaderboardRows) : 0;
    for (std::size_t index = 0; index < shown; ++index) {
        addOrUpdateItemToLeaderboard(rows.node(index), static_cast<int>(index));
    }
}

void LoginLayer::addOrUpdateItemToLeaderboard(const RapidJsonNode& row, int index) {
    auto* menu = getNodeByPath<ScrollMenu>(this, getParamCollection().get("pathto_leaderboard_menu", "somepath"));
    if (!menu) {
        return;
    }
    zbMenuItem* item = nullptr;
    int shownIndex = index;
    if (index < menu->getItemsCount()) {
        item = dynamic_cast<zbMenuItem*>(menu->getItem(index));
        if (!item) {
            return;
        }
        reloadRow(*item, row);
    } else {
        const xmlLoader::macros::Temporal macros(rowMacros(row));
        const IntrusivePtr<zbMenuItem> created = xmlLoader::load_node<zbMenuItem>(kRowLayout);
        if (!created) {
            return;
        }
        item = created.get();
        // Named by its row, as the tournament's rows are.
        item->setName(toStr(index));
        menu->addItem(created);
        menu->align(menu->getAlignedColums());
        shownIndex = menu->getItemsCount() - 1;
    }
    if (shownIndex < kLeaderboardRows) {
        _boardIds.resize(std::max<std::size_t>(_boardIds.size(), shownIndex + 1), -1);
        _boardIds[shownIndex] = strTo<int>(member(row, "id"));
    }
    const bool isOwn = isOwnRow(row);
    paintRow(*item, index, isOwn);
    // By the row's place in the menu: the row after a short board is its next, not its twenty-first.
    if (isOwn) {
        _ownIndex = shownIndex;
    } else if (_ownIndex == shownIndex) {
        _ownIndex = -1;
    }
}

void LoginLayer::startSearchOpponent() {
    // With no bet in the level parameters a duel costs nothing to enter.
    const LevelParams& params = LevelParams::shared();
    if (params.getMultiplayerBetsCount() > 0) {
        const LevelParams::Bet bet = params.getMultiplayerBet(0);
        if (ScoreCounter::shared().getMoney(bet.kind) < bet.cost) {
            openShop(bet.kind == kScore::Gold ? bet.cost : 0);
            return;
        }
    }
    const auto search = engine::make<FindOpponentLayer>();
    SmartScene* scene = getSmartScene();
    if (scene && search->init()) {
        scene->pushLayer(search, true, false, false);
    }
}

// The question names the fee and how much of it is missing, as the terms beside the button name the fee.
void LoginLayer::openShop(int goldFee) {
    ShopLayer2::askToShopForMore(kNoGoldDialog, goldFee, "shop_gold_missing_duel");
}

void LoginLayer::cannotLogin() {
    runAction(engine::make<engine::CallFunc>([this] {
        const IntrusivePtr<LoginLayer> keepAlive(this);
        const auto dialog = engine::make<DialogLayer>();
        SmartScene* scene = getSmartScene();
        if (!scene || !dialog->init(kNoServicesDialog, [this](bool) { removeFromParent(); })) {
            return;
        }
        scene->pushLayer(dialog, true, false, false);
    }));
}
