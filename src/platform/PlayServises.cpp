#include "platform/PlayServises.h"

#include "app/MainThreadFunc.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace PlayServises {
namespace {

constexpr std::string_view kDefaultUserId = "12312312312313";
// Where no name is to be had, the player's is made up as the duel bots' are, from a first and a last name of their
// lists, picked by his id and said in the language of his first sign-in. It is kept in the save under a key made
// from the id, so that the duel server and the rankings know the id by one name at every start, whatever language he
// plays in later. A pair longer than this many letters gives way to the next that is shorter, so that the name reads
// at full size in the lobby's narrow board.
constexpr const char* kNameLists = "ini/multiplayer/bots.xml";
// The key holds a mark of the id, not the id: the save is no private file, and the id is the player's login.
constexpr std::string_view kMadeUpNameKey = "PlayServises_madeUpName_";
// Where earlier builds kept the name: under the id itself.
constexpr std::string_view kMadeUpNameKeyBefore = "PlayServises_madeUpName";
constexpr std::size_t kLongestMadeUpName = 18;
// Should the lists be missing: a word of the player's language (its text holds %s) and the end of his id.
constexpr std::string_view kFallbackNameText = "player_default_name";
constexpr std::size_t kUserNameMarkLength = 4;
constexpr std::chrono::milliseconds kSignInTime{1};
constexpr const char* kRecordLayout = "ini/dialogs/record.xml";

std::atomic<bool> _isInit = false;
std::string _playerId;
std::string _userName;
std::string _userNickname;
// What a made-up name is drawn from.
struct MadeUpName {
    std::vector<std::string> first, last; // text keys of the lists
    std::uint64_t pick = 0;
    std::string mark; // for the fallback
};

std::string makeUserNameMark(const std::string& userId) {
    std::string mark = userId.substr(userId.size() - std::min(userId.size(), kUserNameMarkLength));
    std::ranges::transform(mark, mark.begin(), [](unsigned char c) { return std::toupper(c); });
    return mark;
}

// FNV-1a: the same id gives the same name on every build and machine, as std::hash need not.
std::uint64_t hashId(const std::string& userId) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char character : userId) {
        hash = (hash ^ character) * 1099511628211ull;
    }
    return hash;
}

std::vector<std::string> readNames(pugi::xml_node list) {
    std::vector<std::string> names;
    for (const pugi::xml_node entry : list.children("name")) {
        if (std::string name = entry.attribute("value").as_string(); !name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::size_t countLetters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::ranges::count_if(utf8, [](unsigned char byte) { return (byte & 0xC0) != 0x80; }));
}

MadeUpName makeUpName(const std::string& userId) {
    const auto document = xmlLoader::loadDoc(kNameLists);
    const pugi::xml_node lists = document ? document->document_element().child("names") : pugi::xml_node();
    return {.first = readNames(lists.child("first")),
            .last = readNames(lists.child("last")),
            .pick = hashId(userId),
            .mark = makeUserNameMark(userId)};
}

std::string sayMadeUpName(const MadeUpName& name) {
    const Language& language = Language::shared();
    const std::size_t pairs = name.first.size() * name.last.size();
    if (pairs == 0) {
        return formatText(language.string(kFallbackNameText), name.mark);
    }
    std::string shortest;
    for (std::size_t step = 0; step < pairs; ++step) {
        const std::size_t pair = (name.pick + step) % pairs;
        std::string said = language.string(name.first[pair % name.first.size()]) + " " +
                           language.string(name.last[pair / name.first.size()]);
        if (countLetters(said) <= kLongestMadeUpName) {
            return said;
        }
        if (shortest.empty() || countLetters(said) < countLetters(shortest)) {
            shortest = std::move(said);
        }
    }
    return shortest;
}

// Saves at once, once for each id: the name is known to the duel server from the first sign-in on, and a game that
// ended before its next save would make up another.
std::string keptMadeUpName(const std::string& userId) {
    UserData& save = UserData::shared();
    const std::string key = fmt::format("{}{:016x}", kMadeUpNameKey, hashId(userId));
    std::string name = save.get_string(key);
    if (name.empty()) {
        const std::string keyBefore = std::string(kMadeUpNameKeyBefore) + userId;
        name = save.get_string(keyBefore);
        if (name.empty()) {
            name = sayMadeUpName(makeUpName(userId));
        }
        save.write(key, name);
        save.erase(keyBefore);
        save.save();
    }
    return name;
}

// The sign-in counts as done only on the main thread, once this thread has nothing left to do: a caller that sees it
// done may end the program.
void signInWorker(MainThreadFunc* mainThread, const std::string& userId, const std::string& userName) {
    std::this_thread::sleep_for(kSignInTime);
    if (userId.empty()) {
        // No id could be kept for this player, so he has none to sign in under.
        mainThread->post([] { OnConnectFailed.pushevent(); });
        return;
    }
    mainThread->post([userId, userName] {
        _isInit = true;
        const std::string name = userName.empty() ? keptMadeUpName(userId) : userName;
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
    const Config& config = Config::shared();
    std::thread(signInWorker, &MainThreadFunc::shared(), config.get(kUserIdSetting, kDefaultUserId),
                config.get(kUserNameSetting))
        .detach();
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
