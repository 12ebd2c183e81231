// Duels: signing in to the game server, and meeting an opponent or a bot.

#include "battle/board/GameBoard.h"
#include "battle/board/LevelDescriptor.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/units/Unit.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/scene/Director.h"
#include "online/OnlineConnector.h"
#include "platform/PlayServises.h"
#include "playerdata/ScoreCounter.h"
#include "zb/Config.h"
#include "zb/ui/Language.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace drive {
namespace {

constexpr double kTitleSeconds = 30;
// Another game process may still be starting up.
constexpr auto kMeetingTime = std::chrono::seconds(60);
constexpr auto kReplyTime = std::chrono::seconds(10);
constexpr auto kFastPace = std::chrono::milliseconds(2);
// A frame of a game that runs on a player's screen.
constexpr auto kRealPace = std::chrono::microseconds(16667);

// Two game processes that meet must both run at the pace of a player's, or each would think the other has gone quiet.
std::chrono::microseconds& pace() {
    static std::chrono::microseconds instance = kFastPace;
    return instance;
}

OnlineConnector& connector() {
    return OnlineConnector::shared();
}

// Steps in the wall clock's time, as the server's replies take it.
bool stepUntilReply(Driver& driver, const std::function<bool()>& isDone, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(pace());
        driver.step();
    }
    return true;
}

void signIn(Driver& driver, const Words& arguments) {
    PlayServises::setUserId("drive-" + arguments[0]);
    PlayServises::setUserDisplayName(arguments[0]);
    connector().clientId.clear();
    if (!connector().checkUserInfo()) {
        fail("the game services know no player");
    }
    connector().localPlayer.id = -1;
    connector().login();
    if (!stepUntilReply(
            driver, [] { return connector().localPlayer.id > 0; }, kReplyTime)) {
        fail("the game server does not log {} in", arguments[0]);
    }
}

void runDuel(Driver& driver, bool withBot) {
    const auto isPastTitle = [] {
        const engine::Scene* scene = engine::director().getRunningScene();
        return scene && scene->getName() != "TitleScene";
    };
    if (!driver.stepUntil(isPastTitle, kTitleSeconds)) {
        fail("the title does not end");
    }
    // The title's fade must end, and an earlier level give back its sheets.
    engine::director().runScene(engine::Scene::create());
    driver.step(toFrames(0.5));
    LevelDescriptor level(0, GameMode::Multiplayer);
    engine::director().runScene(LoadLevelScene::create(level, withBot));
    driver.step();
}

// What a game that searches for a human rival prints once the server knows it is searching, for start-rival.
constexpr std::string_view kSearching = "searching for a player";

// Searches as the matchmaking screen does: waiting until paired, then ready until the other side is ready too.
void meetPlayer(Driver& driver) {
    std::optional<SearchOpponentState> seen;
    const Subscription search = connector().searchOpponentObserver.subscribe(
        [&](bool ok, float, SearchOpponentState state) { seen = ok ? std::optional(state) : std::nullopt; });
    const auto giveUp = std::chrono::steady_clock::now() + kMeetingTime;
    SearchOpponentState asked = SearchOpponentState::wait;
    while (!(asked == SearchOpponentState::ready && seen == SearchOpponentState::ready)) {
        if (std::chrono::steady_clock::now() > giveUp) {
            fail("no opponent comes");
        }
        if (seen) {
            asked = SearchOpponentState::ready;
        }
        bool answered = false;
        seen.reset();
        const Subscription reply =
            connector().searchOpponentObserver.subscribe([&](bool, float, SearchOpponentState) { answered = true; });
        connector().searchOpponent(asked);
        if (!stepUntilReply(
                driver, [&] { return answered; }, kReplyTime)) {
            fail("the game server does not answer the search");
        }
        if (static bool told = false; !std::exchange(told, true)) {
            std::printf("%s\n", kSearching.data());
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void startDuel(Driver& driver, const Words& arguments) {
    if (arguments[0] == "bot") {
        runDuel(driver, true);
    } else if (arguments[0] == "player") {
        meetPlayer(driver);
        runDuel(driver, false);
    } else {
        fail("a duel is against a \"bot\" or a \"player\", not \"{}\"", arguments[0]);
    }
}

// A wall-clock limit in whole seconds from the argument at index, 60 when it is not given.
std::chrono::seconds limitOf(const Words& arguments, std::size_t index) {
    return std::chrono::seconds(arguments.size() > index ? static_cast<int>(toNumber(arguments[index])) : 60);
}

// Lets the duel run in the wall clock's time until NODE shows, for at most S seconds of it.
void awaitNode(Driver& driver, const Words& arguments) {
    if (!stepUntilReply(
            driver, [&] { return findNode(arguments[0]) != nullptr; }, limitOf(arguments, 1))) {
        fail("{} does not come", arguments[0]);
    }
}

// How many units whose names begin with NAME stand on the opponent's side.
long countOpponentUnits(const std::string& name) {
    auto* layer = dynamic_cast<GameLayer*>(findNode("opponentlayer"));
    if (!layer) {
        fail("no opponent's side is shown");
    }
    return std::ranges::count_if(layer->getGameBoard()->getUnits(),
                                 [&](const auto& unit) { return unit->getName().starts_with(name); });
}

// The opponent's side has at least N units whose names begin with NAME.
void expectOpponentUnits(Driver&, const Words& arguments) {
    if (const long count = countOpponentUnits(arguments[0]); count < static_cast<long>(toNumber(arguments[1]))) {
        fail("the opponent has {} of {}", count, arguments[0]);
    }
}

// Lets the duel run in the wall clock's time until the opponent's side has N units whose names begin with NAME.
void awaitOpponentUnits(Driver& driver, const Words& arguments) {
    const auto wanted = static_cast<long>(toNumber(arguments[1]));
    if (!stepUntilReply(
            driver, [&] { return countOpponentUnits(arguments[0]) >= wanted; }, limitOf(arguments, 2))) {
        fail("the opponent has {} of {}, not {}", countOpponentUnits(arguments[0]), arguments[0], wanted);
    }
}

// Lets the duel run in the wall clock's time until the opponent has fewer than N lives.
void awaitOpponentLivesBelow(Driver& driver, const Words& arguments) {
    const auto lives = [] { return ScoreCounter::shared().getMoney(kScore::OpponentLife); };
    if (!stepUntilReply(
            driver, [&] { return lives() < toNumber(arguments[0]); }, limitOf(arguments, 1))) {
        fail("the opponent still has {} lives", lives());
    }
}

void setPace(Driver&, const Words& arguments) {
    if (arguments[0] == "real") {
        pace() = kRealPace;
    } else if (arguments[0] == "fast") {
        pace() = kFastPace;
    } else {
        fail("a pace is \"real\" or \"fast\", not \"{}\"", arguments[0]);
    }
}

void awaitGone(Driver& driver, const Words& arguments) {
    if (!stepUntilReply(
            driver, [&] { return findNode(arguments[0]) == nullptr; }, limitOf(arguments, 1))) {
        fail("{} does not go", arguments[0]);
    }
}

// Lets S seconds of the wall clock go by.
void linger(Driver& driver, const Words& arguments) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::lround(toNumber(arguments[0]) * 1000));
    stepUntilReply(
        driver, [&] { return std::chrono::steady_clock::now() > until; }, std::chrono::seconds(3600));
}

// Waits for the duel's result, and says which it was.
void awaitResult(Driver& driver, const Words& arguments) {
    const auto limit = std::chrono::seconds(static_cast<int>(toNumber(arguments[0])));
    if (!stepUntilReply(
            driver, [] { return findNode("victory") || findNode("defeat"); }, limit)) {
        fail("the duel does not end");
    }
    std::printf("duel result: %s\n", findNode("victory") ? "victory" : "defeat");
    std::fflush(stdout);
}

// Lets the duel run in the wall clock's time until NODE shows the text that KEY has in the player's language.
void awaitText(Driver& driver, const Words& arguments) {
    const std::string wanted = Language::shared().string(arguments[1]);
    const auto shows = [&] {
        const engine::Node* node = findNode(arguments[0]);
        return node && findText(*node) == wanted;
    };
    if (!stepUntilReply(driver, shows, limitOf(arguments, 2))) {
        const engine::Node* node = findNode(arguments[0]);
        fail("{} shows \"{}\", not \"{}\"", arguments[0], node ? findText(*node).value_or("") : "nothing", wanted);
    }
}

// The second game that start-rival started: its process, and the file that its output goes to.
struct Rival {
    pid_t pid = -1;
    std::filesystem::path output;

    ~Rival() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string read() const {
        std::ostringstream text;
        text << std::ifstream(output).rdbuf();
        return text.str();
    }

    // Reaps it, should it have ended; its exit status then, as waitpid gives it.
    std::optional<int> getExit() {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return status;
        }
        return std::nullopt;
    }
};

Rival& rival() {
    static Rival instance;
    return instance;
}

// The rival's output and exit, for a failure that it caused.
[[noreturn]] void failByRival(const std::string& what, int status) {
    fail("{} (exit status {}); it said:\n{}", what, WEXITSTATUS(status), rival().read());
}

// A second game on the script, against the game server that start-server started, with a save of its own: a human
// rival for a duel. It returns once the rival searches for a duel. Both games run faster than a player's screen, so
// each waits for the other's quiet side as long as the wall clock's ten seconds would take, here too.
void startRival(Driver& driver, const Words& arguments) {
    const std::string server = Config::shared().get("multiplayerServerURL");
    if (server.empty()) {
        fail("no game server was started");
    }
    if (rival().pid > 0) {
        fail("a rival is already playing");
    }
    const std::string quietTime = "online_disconnectGameDuration=60";
    Config::shared().set("online_disconnectGameDuration", "60");

    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> words{program, "-set",    "multiplayerServerURL=" + server,
                                   "-set",  quietTime, driver.resolve(arguments[0]).string()};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // Not this game's save, nor where a restart of this one goes on.
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        if (!entry.starts_with("XDG_DATA_HOME=") && !entry.starts_with("TINWALL_DRIVE_")) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(nullptr);

    rival().output = std::filesystem::temp_directory_path() / fmt::format("tinwall-rival-{}.txt", getpid());
    const int output = open(rival().output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) {
        fail("cannot write {}", rival().output.string());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execve(argv[0], argv.data(), environment.data());
        _exit(127);
    }
    close(output);
    if (pid < 0) {
        fail("cannot start a rival");
    }
    rival().pid = pid;

    std::optional<int> status;
    const auto isSearching = [&] {
        status = rival().getExit();
        return status || rival().read().find(kSearching) != std::string::npos;
    };
    if (!stepUntilReply(driver, isSearching, kMeetingTime)) {
        fail("the rival does not search for a duel; it said:\n{}", rival().read());
    }
    if (status) {
        failByRival("the rival ended before it searched for a duel", *status);
    }
}

// Lets the wall clock's time go by until the rival's script has ended, for at most S seconds of it; fails unless
// every line of it held.
void awaitRival(Driver& driver, const Words& arguments) {
    if (rival().pid <= 0) {
        fail("no rival is playing");
    }
    std::optional<int> status;
    if (!stepUntilReply(
            driver, [&] { return (status = rival().getExit()).has_value(); }, limitOf(arguments, 0))) {
        fail("the rival's script does not end; it said:\n{}", rival().read());
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        failByRival("the rival's script did not hold", *status);
    }
    std::filesystem::remove(rival().output);
}

const CommandTable kCommands{
    {"start-rival SCRIPT", startRival},
    {"await-rival [S]", awaitRival},
    {"await-text NODE KEY [S]", awaitText},
    {"linger S", linger},
    {"await-result S", awaitResult},
    {"await-gone NODE [S]", awaitGone},
    {"pace PACE", setPace},
    {"expect-opponent-units NAME N", expectOpponentUnits},
    {"await-opponent-units NAME N [S]", awaitOpponentUnits},
    {"await-opponent-lives-below N [S]", awaitOpponentLivesBelow},
    {"sign-in NAME", signIn},
    {"start-duel OPPONENT", startDuel},
    {"await NODE [S]", awaitNode},
};

} // namespace
} // namespace drive
