#include "platform/PlayServises.h"

#include "app/MainThreadFunc.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

namespace PlayServises {
namespace {

constexpr std::string_view kDefaultUserId = "12312312312313";
// The name the game makes up for a player whom no game service names: a word of the player's language (its text
// holds %s) and the end of his id, so that other players in rankings and duels can tell him from the rest.
constexpr std::string_view kMadeUpNameText = "player_default_name";
constexpr std::size_t kUserNameMarkLength = 4;
constexpr std::chrono::milliseconds kSignInTime{1};
constexpr const char* kRecordLayout = "ini/dialogs/record.xml";

std::atomic<bool> _isInit = false;
std::string _playerId;
std::string _userName;
std::string _userNickname;
// Set at a sign-in that gave no name: the names are then made up from it, in the language of the moment.
std::string _madeUpNameMark;

std::string makeUserNameMark(const std::string& userId) {
    std::string mark = userId.substr(userId.size() - std::min(userId.size(), kUserNameMarkLength));
    std::ranges::transform(mark, mark.begin(), [](unsigned char c) { return std::toupper(c); });
    return mark;
}

std::string givenOrMadeUp(const std::string& given) {
    if (!given.empty() || _madeUpNameMark.empty()) {
        return given;
    }
    return formatText(Language::shared().string(kMadeUpNameText), _madeUpNameMark);
}

// The sign-in counts as done only on the main thread, once this thread has nothing left to do: a caller that sees it
// done may end the program.
void signInWorker(MainThreadFunc* mainThread, const std::string& userId) {
    std::this_thread::sleep_for(kSignInTime);
    if (userId.empty()) {
        // No id could be kept for this player, so he has none to sign in under.
        mainThread->post([] { OnConnectFailed.pushevent(); });
        return;
    }
    const std::string mark = makeUserNameMark(userId);
    mainThread->post([mark, userId] {
        _isInit = true;
        // No service gives this player a name: the game makes one up each time it is read, so that it follows the
        // language until the player or a service names him.
        _madeUpNameMark = mark;
        setUserDisplayName("");
        setUserNickname("");
        setUserId(userId);
        OnConnected.pushevent();
    });
}

} // namespace

decltype(OnConnected) OnConnected;
decltype(OnConnectFailed) OnConnectFailed;

void init(bool) {
    std::thread(signInWorker, &MainThreadFunc::shared(), Config::shared().get(kUserIdSetting, kDefaultUserId)).detach();
}

bool isConnected() {
    return _isInit;
}

void setUserId(const std::string& id) {
    _playerId = id;
}

void setUserDisplayName(const std::string& name) {
    _userName = name;
}

void setUserNickname(const std::string& nickname) {
    _userNickname = nickname;
}

std::string getUserId() {
    return _playerId;
}

std::string getUserDisplayName() {
    return givenOrMadeUp(_userName);
}

std::string getUserNickname() {
    return givenOrMadeUp(_userNickname);
}

std::string getPlayerName() {
    const std::string chosen = UserData::shared().get_string("player_changed_name");
    return chosen.empty() ? getUserDisplayName() : chosen;
}

std::string Leaderboard::getRecordKey(const std::string& id) {
    return "PlayServises_Leaderboard_record" + id;
}

void Leaderboard::record(const std::string& id, int score) {
    if (_isInit) {
        const std::string key = getRecordKey(id);
        UserData::shared().write(key, std::max(UserData::shared().get<int>(key), score));
    }
}

void Leaderboard::open(const std::string& id, const std::string& title, const std::string& meaning) {
    if (_isInit) {
        // The window shows the figure of the trophy button's plate, grouped as the language groups it; before the
        // first win it says that there is none yet, where a 0 would read as a poor result.
        const int record = UserData::shared().get<int>(getRecordKey(id));
        const xmlLoader::macros::Temporal macros{
            {"record", record > 0 ? Language::shared().number(record) : std::string("record_none")}};
        DialogLayer::showNotice(title, meaning, kRecordLayout);
    }
}

} // namespace PlayServises
