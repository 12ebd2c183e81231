#pragma once

#include "zb/ObServer.h"

#include <functional>
#include <string>
#include <string_view>

// The game-services provider: the player's identity and best scores. It is simulated. A sign-in always succeeds, and
// the scores stay in the save store.
namespace PlayServises {

// The setting that holds the id to sign in under. A launcher gives each installation its own: the game server knows
// players by it.
inline constexpr std::string_view kUserIdSetting = "playServicesUserId";
// The setting that holds the name the player goes by, for a build or a test run that names him (a config override, or
// the driver's -set); the game itself sets none. Where it is empty the game makes one up at his first sign-in, a first
// and a last name of the duel bots' lists drawn from the id, and keeps it in the save: one name for the id, whatever
// the language he plays in later.
inline constexpr std::string_view kUserNameSetting = "playServicesUserName";

// Starts a sign-in on a thread of its own. Each call ends, some frames later, in one notification of OnConnected, or
// of OnConnectFailed when the setting is empty: a launcher that could keep no id for this installation.
void init(bool);
// Turns true on the main thread, together with the identity.
bool isConnected();

extern ObServer<void, std::function<void()>> OnConnected;
extern ObServer<void, std::function<void()>> OnConnectFailed;

void setUserId(const std::string& id);
void setUserDisplayName(const std::string& name);
void setUserNickname(const std::string& nickname);
std::string getUserId();
std::string getUserDisplayName();
std::string getUserNickname();
// The name that the player chose, or else the display name.
std::string getPlayerName();

namespace Leaderboard {

// The save key of a leaderboard's best score.
std::string getRecordKey(const std::string& id);
// These two do nothing before the sign-in.
void record(const std::string& id, int score);
// Shows the board's best score in the game's record window, under the title and with the line that says what the
// score counts.
void open(const std::string& id, const std::string& title, const std::string& meaning);

} // namespace Leaderboard

// The simulated provider has no cloud.
namespace CloudUserData {

inline std::function<void(const std::string&)> cloudNotify;
inline std::function<void(bool)> UIAlertNotify;

inline void load() {}
inline void save(const std::string& /*data*/) {}
inline void showAlertDialog() {}

} // namespace CloudUserData

} // namespace PlayServises
