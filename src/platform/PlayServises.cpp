#include "platform/PlayServises.h"

#include "app/MainThreadFunc.h"
#include "engine/widgets/MessageBox.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace PlayServises {
namespace {

constexpr std::string_view kDefaultUserId = "12312312312313";
constexpr const char* kUserName = "You";
constexpr std::chrono::milliseconds kSignInTime{1};

std::atomic<bool> _isInit = false;
std::string _playerId;
std::string _userName;
std::string _userNickname;

void signInWorker(MainThreadFunc* mainThread, const std::string& userId) {
    std::this_thread::sleep_for(kSignInTime);
    _isInit = true;
    mainThread->post([] { setUserDisplayName(kUserName); });
    mainThread->post([] { setUserNickname(kUserName); });
    mainThread->post([userId] { setUserId(userId); });
    mainThread->post([] { OnConnected.pushevent(); });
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

void Leaderboard::open(const std::string& id) {
    if (_isInit) {
        engine::showMessageBox("Current record: " + UserData::shared().get_string(getRecordKey(id), "0"), id);
    }
}

} // namespace PlayServises
