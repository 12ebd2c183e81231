#include "online/tournament/TournamentLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/WeakPtr.h"
#include "engine/text/TextInterface.h"
#include "engine/widgets/MenuItem.h"
#include "map/TournamentDelegate.h"
#include "online/tournament/RecordTime.h"
#include "online/tournament/RewardTournamenLayer.h"
#include "platform/Analytics.h"
#include "platform/Facebook.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const std::string kLayout = "ini/tournament/tournament.xml";
const std::string kPrizesDialog = "ini/tournament/reward.xml";
const std::string kNoPrizeDialog = "ini/dialogs/tournament_fail.xml";
constexpr std::string_view kEndKey = "START_TIME_TOURNAMENT";
constexpr std::string_view kRegisteredKey = "is_register_tournament";
constexpr std::string_view kIdKey = "id_client";
constexpr std::string_view kPlaceKey = "place";
// A period's result that came while no tournament screen was there to pay it; the next one does.
constexpr std::string_view kUnpaidPlaceKey = "tournament_unpaid_place";
constexpr int kStateCheck = 1;
constexpr int kClaim = 0;
constexpr int kRunning = 1;
// What stands for a place or an end that the server has not told yet, as in the duel lobby: a 0 would read as one.
constexpr std::string_view kNotYetKnown = "-";
constexpr int kFirstPrizePlace = 1;
constexpr int kLastPrizePlace = 5;
// Runs before every screen's handler, whose ids are object ids.
constexpr int kResultKeeperId = -1;
// A bound for the server's numbers, far past any real one.
constexpr float kLongestPeriodLeft = 365.f * engine::kSecondsPerDay;

// The countdown's leftover fraction of a second, for the whole process.
float countdownAccumulator = 0;

std::int64_t now() {
    return engine::wallClockSeconds();
}

// The time formats are translations, printf style; formatText() leaves whatever it cannot read as written.
template <class... Numbers>
std::string formatTime(std::string_view key, Numbers... numbers) {
    return formatText(Language::shared().string(key), numbers...);
}

UserData& store() {
    return UserData::shared();
}

int clientId() {
    return store().get<int>(kIdKey, 0);
}

// The server tells of a period's end once; it is written down at once, and the screen that pays it crosses it out.
void keepResults() {
    static bool kept = false;
    if (std::exchange(kept, true)) {
        return;
    }
    OnlineConnector::shared().tournamentFinishObserver.add(kResultKeeperId, [](const OnlineConnector::GameInfo& info) {
        if (info.code != kRunning) {
            store().write(kUnpaidPlaceKey, toStr(info.place));
            store().save();
        }
    });
}

} // namespace

TournamentLayer::TournamentLayer() = default;

TournamentLayer::~TournamentLayer() {
    unsubscribe();
}

bool TournamentLayer::init() {
    endTime = strTo<std::uint64_t>(store().get_string(std::string(kEndKey), toStr(now())));
    secondsLeft = static_cast<std::int64_t>(endTime) - now();
    if (!BlurredLayer::init()) {
        return false;
    }
    setName("tournament");
    keepResults();
    const Language& language = Language::shared();
    const bool registered = store().get<bool>(kRegisteredKey, false);
    const bool over = secondsLeft < 1 && registered;
    counting = !over;
    xmlLoader::macros::set("icon_tournament", language.string("tournament_logo"));
    xmlLoader::macros::set("title_btn_play", language.string(over ? "take_reward" : "bt_play"));
    load(kLayout);
    findWidgets();

    if (loginButton) {
        loginButton->setVisible(false);
        loginButton->setEnabled(false);
    }
    showPlace();
    if (connectLabel) {
        connectLabel->setVisible(false);
    }
    if (updateListLabel) {
        updateListLabel->setVisible(true);
    }
    // A registered player's round ends when the save says, before the server has answered; a new one's is not known.
    setLabel(timerLabel.get(), registered ? getTimeRemainT(false, false) : std::string(kNotYetKnown));
    markTabs(groupTabButton);
    setDisapparanceOnBackButton(true);

    OnlineConnector& connector = OnlineConnector::shared();
    if (registered) {
        if (startButton) {
            startButton->setEnabled(true);
        }
        scheduleUpdate();
        askForState(kStateCheck);
        busy = true;
        connector.updateTournament(clientId());
    } else {
        if (startButton) {
            startButton->setEnabled(false);
        }
        connector.loginTournament("");
    }
    return true;
}

void TournamentLayer::findWidgets() {
    const ParamCollection& params = getParamCollection();
    const auto find = [&](std::string_view key) { return getNodeByPath(this, params.get(key)); };
    const auto text = [&](std::string_view key) -> IntrusivePtr<engine::Node> {
        engine::Node* node = find(key);
        return dynamic_cast<engine::TextInterface*>(node) ? node : nullptr;
    };
    groupTabButton = dynamic_cast<engine::MenuItem*>(find("path_btn_tournament"));
    friendsTabButton = dynamic_cast<engine::MenuItem*>(find("path_btn_tournament_friends"));
    allTabButton = dynamic_cast<engine::MenuItem*>(find("path_btn_tournament_all"));
    loginButton = dynamic_cast<engine::MenuItem*>(find("path_btn_login"));
    startButton = dynamic_cast<zbMenuItem*>(find("path_btn_start_tournament"));
    timerLabel = text("path_timer");
    placeLabel = text("path_place");
    updateListLabel = text("path_update_list");
    connectLabel = text("path_label_conenct");
    playLabel = text("path_label_play");
    emptyLabel = text("path_label_empty");
    scrollMenu = dynamic_cast<ScrollMenu*>(find("path_scrollmenu"));
}

void TournamentLayer::onEnter() {
    BlurredLayer::onEnter();
    OnlineConnector& connector = OnlineConnector::shared();
    connector.tournamentPlayersObserver.add(getId(), [this](std::vector<PlayerInfo> rows, PlayersType type) {
        updatePlayersTournament(std::move(rows), static_cast<int>(type));
    });
    connector.tournamentFinishObserver.add(getId(),
                                           [this](const OnlineConnector::GameInfo& info) { finishTournament(info); });
    connector.facebookUsersObserver.add(getId(), [this](std::map<std::string, OnlineConnector::FacebookUser> users) {
        updateFacebookPlayersTournament(std::move(users));
    });
    connector.requestObserver.add(getId(), [this](bool ok) { internetConenction(ok); });
    // A result that came while the screen was away is paid now.
    if (const std::string unpaid = store().get_string(kUnpaidPlaceKey); !unpaid.empty()) {
        showResult(strTo<int>(unpaid));
    }
    // Paying may have covered the screen again.
    if (_listMissed && isRunning()) {
        _listMissed = false;
        fetchShownList();
    }
}

void TournamentLayer::onExit() {
    BlurredLayer::onExit();
    unsubscribe();
    if (std::exchange(busy, false)) {
        _listMissed = true;
    }
}

void TournamentLayer::unsubscribe() {
    OnlineConnector& connector = OnlineConnector::shared();
    connector.tournamentPlayersObserver.remove(getId());
    connector.tournamentFinishObserver.remove(getId());
    connector.facebookUsersObserver.remove(getId());
    connector.requestObserver.remove(getId());
}

void TournamentLayer::update(float dt) {
    if (secondsLeft <= 0) {
        setLabel(playLabel.get(), Language::shared().string("get_reward"));
        rewardDue = true;
        unscheduleUpdate();
        return;
    }
    if (!counting) {
        return;
    }
    countdownAccumulator += dt;
    if (countdownAccumulator >= 1) {
        --secondsLeft;
        countdownAccumulator -= 1;
        setLabel(timerLabel.get(), getTimeRemainT(false, false));
    }
}

MenuCallback TournamentLayer::get_callback_by_description(const std::string& description) {
    static const std::map<std::string_view, void (TournamentLayer::*)()> kButtons{
        {"facebook_login", &TournamentLayer::facebookLogin}, {"start_tournament", &TournamentLayer::startGame},
        {"open_reward", &TournamentLayer::openReward},       {"open_tournament", &TournamentLayer::openTournamentList},
        {"open_all", &TournamentLayer::openAllList},         {"open_friends", &TournamentLayer::openFriendsList},
    };
    const auto button = kButtons.find(description);
    if (button == kButtons.end()) {
        return BlurredLayer::get_callback_by_description(description);
    }
    return [this, press = button->second](engine::Ref*) { (this->*press)(); };
}

std::string TournamentLayer::getTimeRemainT(bool withSeconds, bool milliseconds, float seconds) const {
    if (milliseconds) {
        return recordTimeText(seconds);
    }
    const std::int64_t s = std::max<std::int64_t>(secondsLeft, 0);
    const int days = static_cast<int>(s / engine::kSecondsPerDay);
    const int hours = static_cast<int>(s % engine::kSecondsPerDay / engine::kSecondsPerHour);
    const int minutes = static_cast<int>(s % engine::kSecondsPerHour / engine::kSecondsPerMinute);
    const int rest = static_cast<int>(s % engine::kSecondsPerMinute);
    if (withSeconds) {
        return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
    }
    if (days > 0) {
        return formatTime("date_format_d_h", days, hours);
    }
    if (hours > 0) {
        return formatTime("date_format_h_m", hours, minutes);
    }
    return formatTime("date_format_m_s", minutes, rest);
}

void TournamentLayer::registerPlayer() {
    store().write(kRegisteredKey, toStr(true));
    scheduleUpdate();
    counting = true;
    restartPeriod(periodSeconds);
    setLabel(playLabel.get(), Language::shared().string("bt_play"));
    if (startButton) {
        startButton->setEnabled(true);
    }
    // The rows of the registration's reply carry no pictures; the group's own list does.
    OnlineConnector::shared().updateTournament(clientId());
}

void TournamentLayer::restartPeriod(std::int64_t seconds) {
    store().write(kEndKey, toStr(now() + seconds));
    store().save();
    endTime = strTo<std::uint64_t>(store().get_string(std::string(kEndKey), toStr(now())));
    secondsLeft = static_cast<std::int64_t>(endTime) - now();
    setLabel(timerLabel.get(), getTimeRemainT(false, false));
}

void TournamentLayer::askForState(int type) {
    OnlineConnector::shared().tournamentFinish(clientId(), type);
}

void TournamentLayer::startGame() {
    if (rewardDue) {
        askForState(kClaim);
    } else if (delegate) {
        delegate->startlevel();
    }
}

void TournamentLayer::showPlace() {
    const int place = store().get<int>(kPlaceKey, 0);
    setLabel(placeLabel.get(), place > 0 ? toStr(place) : std::string(kNotYetKnown));
}

void TournamentLayer::finishTournament(const OnlineConnector::GameInfo& info) {
    showPlace();
    if (info.code == kRunning) {
        rewardDue = false;
        counting = true;
        setLabel(playLabel.get(), Language::shared().string("bt_play"));
        const float lost = std::isfinite(info.lost) ? std::clamp(info.lost, 0.f, kLongestPeriodLeft) : 0;
        restartPeriod(static_cast<std::int64_t>(lost));
        scheduleUpdate();
        return;
    }
    showResult(info.place);
}

void TournamentLayer::showResult(int place) {
    store().write(kUnpaidPlaceKey, std::string());
    store().save();
    // The lists were the ended period's. The new group comes with the login below, unless the prize covers the
    // screen first; then it is asked for once the screen is back.
    groupPlayers.clear();
    topPlayers.clear();
    friendsPlayers.clear();
    showListArea(false);
    busy = true;
    analytics::tournament::tournament_end(clientId(), place);
    SmartScene* scene = getSmartScene();
    // Only the first five places have a prize; a place the server could not tell (below 1) has none.
    const auto reward = engine::make<RewardTournamenLayer>();
    if (place >= kFirstPrizePlace && place <= kLastPrizePlace && reward->init(place)) {
        if (scene) {
            scene->pushLayer(reward, true, false, false);
        }
    } else {
        DialogLayer::createAndRun(kNoPrizeDialog, [](bool) {});
    }
    OnlineConnector::shared().loginTournament(toStr(clientId()));
    setLabel(playLabel.get(), Language::shared().string("bt_play"));
    rewardDue = false;
    counting = true;
    restartPeriod(periodSeconds);
    scheduleUpdate();
}

void TournamentLayer::openReward() {
    DialogLayer::createAndRun(kPrizesDialog, [](bool) {});
}

void TournamentLayer::facebookLogin() {
    facebook::login([screen = engine::WeakPtr<TournamentLayer>(this)](bool ok) {
        TournamentLayer* self = screen.get();
        if (!ok || !self) {
            return;
        }
        if (self->loginButton) {
            self->loginButton->setVisible(false);
            self->loginButton->setEnabled(false);
        }
        if (self->connectLabel) {
            self->connectLabel->setVisible(false);
        }
        if (self->updateListLabel) {
            self->updateListLabel->setVisible(true);
        }
        OnlineConnector::shared().requestProfileFB();
    });
}

void TournamentLayer::internetConenction(bool ok) {
    const Language& language = Language::shared();
    if (!ok) {
        busy = false;
    }
    // A refusal says why, in place of a failed connection: this save's player is another installation's, or the
    // server registers nobody new from here for now. Neither is mended by playing on, nor by a new player.
    const std::string& refusal = OnlineConnector::shared().tournamentRefusal;
    if (!ok && (refusal == "key" || refusal == "busy")) {
        showListArea(false);
        setLabel(updateListLabel.get(), language.string("tournament_refused_" + refusal));
        if (startButton) {
            startButton->setEnabled(false);
        }
        return;
    }
    setLabel(updateListLabel.get(), language.string(ok ? "update_list_tournament" : "internet_no_connection"));
}

void TournamentLayer::setLabel(engine::Node* label, const std::string& text) {
    if (auto* textLabel = dynamic_cast<engine::TextInterface*>(label)) {
        textLabel->setString(text);
    }
}
