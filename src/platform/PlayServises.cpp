#include "platform/PlayServises.h"

#include "app/MainThreadFunc.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

namespace PlayServises {
namespace {

constexpr std::string_view kDefaultUserId = "12312312312313";
// Other players see this name in rankings and duels, so it tells players apart.
constexpr std::string_view kUserNamePrefix = "Tinkerer ";
constexpr std::size_t kUserNameMarkLength = 4;
constexpr std::chrono::milliseconds kSignInTime{1};
constexpr const char* kRecordLayout = "ini/dialogs/record.xml";

std::atomic<bool> _isInit = false;
std::string _playerId;
std::string _userName;
std::string _userNickname;

std::string makeUserName(const std::string& userId) {
    std::string mark = userId.substr(userId.size() - std::min(userId.size(), kUserNameMarkLength));
    std::ranges::transform(mark, mark.begin(), [](unsigned char c) { return std::toupper(c); });
    return std::string(kUserNamePrefix) + mark;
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
    const std::string name = makeUserName(userId);
    mainThread->post([name, userId] {
        _isInit = true;
        setUserDisplayName(name);
        setUserNickname(name);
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
    return _userName;
}

std::string getUserNickname() {
    return _userNickname;
}

std::string getPlayerName() {
    const std::string chosen = UserData::shared().get_string("player_changed_name");
    return chosen.empty() ? _userName : chosen;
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
        const xmlLoader::macros::Temporal macros{
            {"record", withThousandsSpaced(UserData::shared().get<int>(getRecordKey(id)))}};
        DialogLayer::showNotice(title, meaning, kRecordLayout);
    }
}

} // namespace PlayServises
