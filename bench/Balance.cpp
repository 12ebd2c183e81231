// The benchmark "balance": every campaign level, on normal and hard, played over several seeds by players of four
// kinds, each holding only the cards that a player who won every earlier level with all stars would own by then.
// It prints what that player owns, a table per level and strategy, the towers' kills, and which of the campaign's
// rules hold.

#include "BalanceBattle.h"
#include "BalanceReport.h"
#include "Benchmark.h"
#include "WindowlessGame.h"
#include "battle/board/LevelParams.h"
#include "cards/CardsController.h"
#include "devtools/AutoPlayer.h"
#include "engine/scene/Director.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr BalanceStrategy kStrategies[] = {BalanceStrategy::nothing, BalanceStrategy::tester, BalanceStrategy::sensible,
                                           BalanceStrategy::random};
constexpr GameMode kModes[] = {GameMode::Normal, GameMode::Hard};
constexpr int kAllStars = 3;
// Starts a line that is not a battle.
constexpr std::string_view kHoldingsMark = "owned ";
// Battles run in this many processes at once.
constexpr int kWorkers = 2;

struct Job {
    LevelDescriptor level;
    GameMode mode;
};

std::vector<Job> listJobs() {
    std::vector<Job> jobs;
    for (const LevelDescriptor& level : LevelParams::shared().getLevels(GameMode::Normal)) {
        for (const GameMode mode : kModes) {
            jobs.push_back({level, mode});
        }
    }
    return jobs;
}

// What a player owns on reaching the level: the first cards, and every reward of the levels before it, or of the
// level itself too for its hard mode, which opens once it is won; with the stars that open deck slots, and copies
// merged up as far as they go.
void collectRewardsBefore(const Job& job) {
    for (const LevelDescriptor& earlier : LevelParams::shared().getLevels(GameMode::Normal)) {
        if (earlier < job.level || (job.mode == GameMode::Hard && earlier == job.level)) {
            UserData::shared().level_setComplete(earlier);
            UserData::shared().level_setStars(earlier, kAllStars);
            LevelParams::shared().onLevelFinished(earlier, kAllStars);
        }
    }
    AutoPlayer::mergeDuplicateCards();
}

// A row of the holdings table, marked for the parent process.
std::string describeHoldings(const Job& job) {
    const auto list = [](Card::Type type) {
        std::string text;
        for (const auto& [name, card] : CardsController::shared().getCollection(type)) {
            text += fmt::format("{}{} {}", text.empty() ? "" : ", ", name, card.getMaxCollectedLevel());
        }
        return text;
    };
    return fmt::format("{}| {} | {} | {} | {} | {} |", kHoldingsMark,
                       job.level.toString(LevelDescriptor::OneBased, '.'),
                       ScoreCounter::shared().getMoney(kScore::Gold), CardsController::shared().getMaxDeckSize(),
                       list(Card::Type::Tower), list(Card::Type::Ability));
}

// In a process of its own, so that each starts from a new player's save.
void runJob(std::size_t index, int seeds, std::FILE* out) {
    const WindowlessGame game;
    const std::vector<Job> jobs = listJobs();
    if (index >= jobs.size()) {
        return;
    }
    const Job& job = jobs[index];
    collectRewardsBefore(job);
    if (job.mode == GameMode::Normal) {
        fmt::print(out, "{}\n", describeHoldings(job));
    }
    for (const BalanceStrategy strategy : kStrategies) {
        for (int seed = 1; seed <= seeds; ++seed) {
            const LevelDescriptor level(job.level, job.mode);
            const BalanceResult result = playBalanceBattle(level, strategy, static_cast<unsigned>(seed));
            fmt::print(out, "{}\n", writeBalanceRow({level, strategy, static_cast<unsigned>(seed), result}));
        }
    }
    std::fflush(out);
    engine::director().shutDown();
}

struct Worker {
    pid_t pid = -1;
    std::FILE* results = nullptr;
};

Worker startJob(std::size_t index, int seeds) {
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error("cannot open a pipe");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start a process");
    }
    if (pid == 0) {
        close(ends[0]);
        std::FILE* out = fdopen(ends[1], "w");
        runJob(index, seeds, out);
        std::fclose(out);
        // The engine's services are left as they are: the process ends here.
        _exit(EXIT_SUCCESS);
    }
    close(ends[1]);
    return {pid, fdopen(ends[0], "r")};
}

// The rows of one finished job, none when there was no such job; the holdings go to their own list.
std::vector<BalanceRow> finishJob(Worker worker, std::vector<std::string>& holdings) {
    std::vector<BalanceRow> rows;
    char* line = nullptr;
    std::size_t size = 0;
    while (getline(&line, &size, worker.results) > 0) {
        if (std::string_view text(line); text.starts_with(kHoldingsMark)) {
            text.remove_prefix(kHoldingsMark.size());
            holdings.emplace_back(text.substr(0, text.find('\n')));
        } else {
            rows.push_back(readBalanceRow(line));
        }
    }
    std::free(line);
    std::fclose(worker.results);
    int status = 0;
    if (waitpid(worker.pid, &status, 0) != worker.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("a battle process failed");
    }
    return rows;
}

std::string measureBalance(std::span<const int> arguments) {
    const int seeds = std::max(arguments[0], 1);
    const auto only = static_cast<std::size_t>(arguments[1]);
    const Stopwatch stopwatch;
    std::vector<BalanceRow> rows;
    std::vector<std::string> holdings;
    // Jobs are taken in order until one comes back empty: the level list is read inside the jobs.
    std::size_t next = only > 0 ? (only - 1) * std::size(kModes) : 0;
    const std::size_t end = only > 0 ? next + std::size(kModes) : SIZE_MAX;
    std::vector<Worker> running;
    bool exhausted = false;
    while (!running.empty() || (!exhausted && next < end)) {
        while (!exhausted && next < end && std::ssize(running) < kWorkers) {
            running.push_back(startJob(next++, seeds));
        }
        const std::vector<BalanceRow> done = finishJob(running.front(), holdings);
        running.erase(running.begin());
        exhausted |= done.empty();
        rows.insert(rows.end(), done.begin(), done.end());
    }
    if (rows.empty()) {
        throw std::runtime_error("no such level");
    }
    fmt::print("What a player owns on reaching each level, having won every level before it with all stars and "
               "merged every pair of copies (card levels after the names):\n\n"
               "| level | gold | deck slots | towers | abilities |\n|---|---|---|---|---|\n");
    for (const std::string& row : holdings) {
        fmt::print("{}\n", row);
    }
    fmt::print("\n");
    printBalanceReport(rows, seeds);
    return fmt::format("battles={} seeds={} seconds={:.0f} {}", rows.size(), seeds, stopwatch.getSeconds(),
                       summariseBalance(rows));
}

const Benchmark kBalance("balance", {{"SEEDS", 8}, {"LEVEL", 0}}, measureBalance);

} // namespace
