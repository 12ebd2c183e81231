/*
 * Turns battle results into single lines of text and back, and boils many of them down to markdown
 * tables and a list of rules that hold or fail. Both the printed report and the one-line summary
 * start by folding the rows into Tallies, grouped by level, mode and strategy. Everything after
 * that reads those tallies through get(), which answers with an empty tally where no battle was
 * fought. The tower figures are worked out from them too, and serve both the tower tables and the
 * last rule. The writer and the reader of a row must agree on the order of its words.
 */
#include "BalanceReport.h"

#include "battle/board/BattleEnums.h"
#include "zb/text/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace {

// The position of a name is the number of its BalanceStrategy, since the code casts between the
// two in both directions. A change to the order of one needs the same change in the other.
constexpr const char* kStrategyNames[] = {"nothing", "tester", "sensible", "random"};
// The battle table walks these modes as well, so a row in another mode is tallied but gets no line
// there.
constexpr GameMode kModesOfRules[] = {GameMode::Normal, GameMode::Hard};
// Leaves out the strategy "nothing", so that its battles do not weigh on the towers' figures.
constexpr BalanceStrategy kBuilders[] = {BalanceStrategy::tester, BalanceStrategy::sensible, BalanceStrategy::random};
// A level is short or long outside these, in game minutes.
constexpr float kShortestMinutes = 3;
constexpr float kLongestMinutes = 8;
// How often a strategy has to win, or may win, for "wins" and "loses" in the rules.
constexpr double kMostly = 0.75;
// A win rate of exactly this much still counts as losing, because the check is for more than it.
constexpr double kRarely = 0.25;
// Random play is judged on this many levels at each end of the campaign.
constexpr std::size_t kEndLevels = 3;
// A tower is of use on a level when it kills at least this share of what the best one there kills for its gears.
constexpr double kUsefulShare = 0.5;
constexpr double kGearsOfMeasure = 100;
// A kill's credit is counted in hundredths.
constexpr double kCreditOfKill = 100;

// The strategy must be one that kStrategyNames has an entry for, as the index is not checked.
const char* getStrategyName(BalanceStrategy strategy) {
    return kStrategyNames[static_cast<int>(strategy)];
}

// Compares the text, not the pointers, and turns the position found into the enum value:
// "sensible" is at index 2. An unknown name throws, so a garbled row cannot pass as some other
// strategy.
BalanceStrategy findStrategy(std::string_view name) {
    const auto found = std::ranges::find(kStrategyNames, name);
    if (found == std::end(kStrategyNames)) {
        throw std::runtime_error(fmt::format("no strategy {}", name));
    }
    return static_cast<BalanceStrategy>(found - std::begin(kStrategyNames));
}

std::string getLevelName(const LevelDescriptor& level) {
    return level.toString(LevelDescriptor::OneBased, '.');
}

// Joins the pairs in order of name, as in "archer=2,tower_frost=1". An empty map becomes "-",
// because an empty word would vanish between the spaces of a row and shift each later field by
// one.
std::string writeCounts(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [name, count] : counts) {
        text += fmt::format("{}{}={}", text.empty() ? "" : ",", name, count);
    }
    return text.empty() ? "-" : text;
}

// Undoes writeCounts(). A piece without an equals sign is skipped, which is how "-" comes back as
// an empty map.
std::map<std::string, int> readCounts(const std::string& text) {
    std::map<std::string, int> counts;
    std::vector<std::string_view> pieces;
    split(pieces, text);
    for (const std::string_view piece : pieces) {
        if (const auto equals = piece.find('='); equals != std::string_view::npos) {
            counts[std::string(piece.substr(0, equals))] = strToInt(piece.substr(equals + 1));
        }
    }
    return counts;
}

// All the battles of one level, mode and strategy.
struct Tally {
    int battles = 0;
    int wins = 0;
    // A sum of each battle's share of lives kept, until getLifeShare() divides it by the battles.
    double lifeShare = 0;
    int lives = 0;
    // Taken from the last battle added, so it speaks for the whole tally only if its battles all
    // began with the same number of lives.
    int startLives = 0;
    // Starts far above the length of a real battle, so that the first one added replaces it. It
    // keeps this value in an empty tally, which printBattles() skips.
    float shortest = 1e9f;
    float longest = 0;
    float minutes = 0;
    float wonMinutes = 0;
    std::map<std::string, int> built;
    std::map<std::string, int> spent;
    std::map<std::string, int> kills;
    std::map<std::string, int> credit;
    // By tower: the battles whose deck held it, and the wins among them.
    std::map<std::string, std::pair<int, int>> decks;

    void add(const BalanceResult& result) {
        ++battles;
        wins += result.won ? 1 : 0;
        lives += result.livesLeft;
        startLives = result.startLives;
        // A battle with no starting lives adds a share of 0 instead of dividing by zero. One that
        // kept 15 of 20 adds 0.75.
        lifeShare += result.startLives > 0 ? static_cast<double>(result.livesLeft) / result.startLives : 0;
        shortest = std::min(shortest, result.minutes);
        longest = std::max(longest, result.minutes);
        minutes += result.minutes;
        wonMinutes += result.won ? result.minutes : 0;
        for (const auto& [name, count] : result.built) {
            built[name] += count;
        }
        for (const auto& [name, count] : result.spent) {
            spent[name] += count;
        }
        for (const auto& [name, count] : result.kills) {
            kills[name] += count;
        }
        for (const auto& [name, count] : result.credit) {
            credit[name] += count;
        }
        // Relies on a deck naming a tower once: a repeated name would count the same battle twice.
        // Rows from readBalanceRow() keep to this, as their decks come out of a map.
        for (const std::string& name : result.deck) {
            ++decks[name].first;
            decks[name].second += result.won ? 1 : 0;
        }
    }
    // An empty tally has a rate of 0, the same as one with only defeats. Callers that must tell
    // the two apart look at battles.
    double getWinRate() const { return battles > 0 ? static_cast<double>(wins) / battles : 0; }
    double getLifeShare() const { return battles > 0 ? lifeShare / battles : 0; }
    float getMinutes() const { return battles > 0 ? minutes / static_cast<float>(battles) : 0; }
    // Empty when nothing was won, so that a missing average is not taken for a battle of zero
    // minutes.
    std::optional<float> getWonMinutes() const {
        return wins > 0 ? std::optional(wonMinutes / static_cast<float>(wins)) : std::nullopt;
    }
};

// The level in normal mode, the mode, the strategy.
using Key = std::tuple<LevelDescriptor, GameMode, BalanceStrategy>;

// Sorts the rows into one Tally for each level, mode and strategy, and keeps a list of the
// distinct levels in ascending order for the tables and rules to walk.
struct Tallies {
    explicit Tallies(const std::vector<BalanceRow>& rows) {
        for (const BalanceRow& row : rows) {
            // The mode is taken out of the level and kept as a separate part of the key. Otherwise
            // the normal and hard battles of a level would list it twice.
            const LevelDescriptor level(row.level, GameMode::Normal);
            byKey[{level, row.level.getMode(), row.strategy}].add(row.result);
            if (std::ranges::find(levels, level) == levels.end()) {
                levels.push_back(level);
            }
        }
        std::ranges::sort(levels);
    }

    // Gives a shared empty tally for a combination that was not played, so callers need no check
    // for a missing entry. The reference to a found one lasts as long as this object.
    const Tally& get(const LevelDescriptor& level, GameMode mode, BalanceStrategy strategy) const {
        static const Tally none;
        const auto found = byKey.find({level, mode, strategy});
        return found != byKey.end() ? found->second : none;
    }

    // The campaign's own levels, without sub-levels.
    std::vector<LevelDescriptor> getTopLevels() const {
        // The copy keeps the sorted order of levels, which lets checkRules() take a position in it
        // as the place in the campaign.
        std::vector<LevelDescriptor> top;
        std::ranges::copy_if(levels, std::back_inserter(top),
                             [](const auto& level) { return level.getIndecesCount() == 1; });
        return top;
    }

    std::map<Key, Tally> byKey;
    std::vector<LevelDescriptor> levels;
};

// How long the level lasts when it is won: a lost battle ends early.
std::optional<float> getWonMinutes(const Tallies& tallies, const LevelDescriptor& level, GameMode mode) {
    // Random play is asked only when sensible play won no battle here. The result is empty if
    // neither won.
    const std::optional<float> sensible = tallies.get(level, mode, BalanceStrategy::sensible).getWonMinutes();
    return sensible ? sensible : tallies.get(level, mode, BalanceStrategy::random).getWonMinutes();
}

// Kills per hundred gears spent on a tower, building and upgrading, on one level, by tower, over its normal battles
// of every player that builds; each kill shared out with the towers that slowed its creep or hurried its killer.
std::map<std::string, double> getKillsPerGears(const Tallies& tallies, const LevelDescriptor& level) {
    std::map<std::string, int> spent;
    std::map<std::string, int> credit;
    for (const BalanceStrategy strategy : kBuilders) {
        const Tally& tally = tallies.get(level, GameMode::Normal, strategy);
        for (const auto& [name, gears] : tally.spent) {
            spent[name] += gears;
            // Credit is taken along only for towers listed in the same tally's spending, so the
            // gears and the kills come from the same players.
            credit[name] += tally.credit.contains(name) ? tally.credit.at(name) : 0;
        }
    }
    std::map<std::string, double> perGears;
    for (const auto& [name, gears] : spent) {
        // A tower with no gears spent gets no entry, which also keeps the division below from
        // dividing by zero.
        if (gears > 0) {
            // For example, a credit of 1250 hundredths is 12.5 kills, and over 500 gears that
            // makes 2.5 kills per hundred gears.
            perGears[name] = kGearsOfMeasure * credit[name] / kCreditOfKill / gears;
        }
    }
    return perGears;
}

// What rankTowers() gathers about one tower over the levels: on how many gears were spent on it,
// on how many it came first or near enough to the first, and how decks with and without it fared.
struct TowerStanding {
    int levels = 0;
    int best = 0;
    int useful = 0;
    // Normal battles of every player that builds, with the tower in the deck and without it.
    int withIt = 0;
    int without = 0;
    // The players differ in how often their decks hold a tower as much as in how often they win, so the two are
    // compared within each level and player that had decks of both kinds, and the shares of wins averaged over those.
    int pairs = 0;
    double winShareWithIt = 0;
    double winShareWithout = 0;

    // The 0 for no pairs means "not known", which is why isOfUse() looks at pairs before it
    // compares the two shares.
    double getWinsWithIt() const { return pairs > 0 ? winShareWithIt / pairs : 0; }
    double getWinsWithout() const { return pairs > 0 ? winShareWithout / pairs : 0; }
    // Its kills show it on some level, or decks that hold it win as often as those that do not: a tower that slows
    // or strengthens others kills little itself.
    bool isOfUse() const { return useful > 0 || (pairs > 0 && getWinsWithIt() >= getWinsWithout()); }
};

// Goes through the levels once, first scoring each tower's kills against the best there, then
// comparing decks player by player. Towers appear in the result only once gears were spent on
// them.
std::map<std::string, TowerStanding> rankTowers(const Tallies& tallies) {
    std::map<std::string, TowerStanding> standings;
    for (const LevelDescriptor& level : tallies.levels) {
        const std::map<std::string, double> perGears = getKillsPerGears(tallies, level);
        if (perGears.empty()) {
            continue;
        }
        // On a tie the first in order of name is taken, so a level has just one best tower.
        const auto best = std::ranges::max_element(perGears, {}, [](const auto& entry) { return entry.second; });
        for (const auto& [name, kills] : perGears) {
            TowerStanding& standing = standings[name];
            ++standing.levels;
            standing.best += name == best->first ? 1 : 0;
            // With the best at 4.0 kills, a tower needs 2.0 or more. The best tower passes this
            // test itself.
            standing.useful += kills >= best->second * kUsefulShare ? 1 : 0;
        }
        for (const BalanceStrategy strategy : kBuilders) {
            const Tally& tally = tallies.get(level, GameMode::Normal, strategy);
            for (auto& [name, standing] : standings) {
                const auto found = tally.decks.find(name);
                // A tower that no deck of this player held counts as 0 battles, so all of the
                // tally's battles go to the "without" side.
                const auto [battles, wins] = found != tally.decks.end() ? found->second : std::pair(0, 0);
                standing.withIt += battles;
                standing.without += tally.battles - battles;
                // Needs decks of both kinds, which also keeps both divisors above zero. Say 10
                // battles had 6 wins, and the tower was in 4 decks that won 3: it adds 3/4 = 0.75
                // with it and 3/6 = 0.5 without it.
                if (battles > 0 && battles < tally.battles) {
                    ++standing.pairs;
                    standing.winShareWithIt += static_cast<double>(wins) / battles;
                    standing.winShareWithout += static_cast<double>(tally.wins - wins) / (tally.battles - battles);
                }
            }
        }
    }
    return standings;
}

// One of the campaign's rules: whether it holds, and where it does not.
struct Rule {
    std::string key;
    std::string text;
    std::vector<std::string> failures;
};

// Starts each rule with no failures and adds the name of each level or tower that breaks it. A
// rule holds when its list is still empty at the end.
std::vector<Rule> checkRules(const Tallies& tallies) {
    Rule nothing{"nothing_loses", "building nothing loses every level", {}};
    Rule sensible{"sensible_wins",
                  fmt::format("sensible play wins every normal level (in {:.0f}% of seeds or more)", kMostly * 100),
                  {}};
    Rule random{"random_ramp",
                fmt::format("random play wins the first {0} levels (half the seeds or more) and not the last {0} (a "
                            "quarter or less)",
                            kEndLevels),
                {}};
    Rule hard{"hard_harder", "sensible play does worse on hard: fewer wins, or as many with fewer lives kept", {}};
    Rule length{"length",
                fmt::format("a level lasts {} to {} minutes (the won battles of sensible play, or of random play when "
                            "sensible play won none, on average)",
                            kShortestMinutes, kLongestMinutes),
                {}};
    for (const LevelDescriptor& level : tallies.levels) {
        const std::string name = getLevelName(level);
        for (const GameMode mode : kModesOfRules) {
            // One win in any seed is enough to break the rule.
            if (tallies.get(level, mode, BalanceStrategy::nothing).wins > 0) {
                nothing.failures.push_back(fmt::format("{} {}", name, toStr(mode)));
            }
            const std::optional<float> minutes = getWonMinutes(tallies, level, mode);
            // Both limits are allowed: 3.0 and 8.0 minutes pass. A level that neither player won
            // has no length and is not judged.
            if (minutes && (*minutes < kShortestMinutes || *minutes > kLongestMinutes)) {
                length.failures.push_back(fmt::format("{} {} ({:.1f})", name, toStr(mode), *minutes));
            }
        }
        const Tally& normal = tallies.get(level, GameMode::Normal, BalanceStrategy::sensible);
        const Tally& onHard = tallies.get(level, GameMode::Hard, BalanceStrategy::sensible);
        // A level without battles of sensible play has a win rate of 0 and so fails here.
        if (normal.getWinRate() < kMostly) {
            sensible.failures.push_back(name);
        }
        // Lives decide only when the win rates are equal. If both are 1.0, keeping 0.6 of the
        // lives on hard against 0.8 on normal is harder, while 0.8 against 0.8 is not.
        const bool isHarder =
            onHard.getWinRate() < normal.getWinRate() ||
            (onHard.getWinRate() == normal.getWinRate() && onHard.getLifeShare() < normal.getLifeShare());
        // Levels with no hard battles are passed over, since their empty tally would say nothing
        // about difficulty.
        if (onHard.battles > 0 && !isHarder) {
            hard.failures.push_back(name);
        }
    }
    const std::vector<LevelDescriptor> top = tallies.getTopLevels();
    for (std::size_t i = 0; i < top.size(); ++i) {
        const double wins = tallies.get(top[i], GameMode::Normal, BalanceStrategy::random).getWinRate();
        // With 10 levels this asks for wins at indices 0 to 2 and for defeats at 7 to 9. The end
        // is found by adding to i, because subtracting from an unsigned size would wrap round with
        // fewer than 3 levels.
        if ((i < kEndLevels && wins < 0.5) || (i + kEndLevels >= top.size() && wins > kRarely)) {
            random.failures.push_back(getLevelName(top[i]));
        }
    }

    Rule towers{
        "towers", "no tower is the best killer for its gears on every level it is built on, or of use on none", {}};
    for (const auto& [name, standing] : rankTowers(tallies)) {
        // Being the best everywhere counts against a tower only if it was built on more than one
        // level, as a single level proves little.
        if ((standing.levels > 1 && standing.best == standing.levels) || !standing.isOfUse()) {
            towers.failures.push_back(name);
        }
    }
    // This order is also the order of the rows in the printed table and of the figures in the
    // summary.
    return {nothing, sensible, random, hard, length, towers};
}

void printBattles(const Tallies& tallies) {
    fmt::print("| level | mode | strategy | wins | lives left (mean) | minutes (mean, shortest-longest) | minutes when "
               "won |\n");
    fmt::print("|---|---|---|---|---|---|---|\n");
    for (const LevelDescriptor& level : tallies.levels) {
        for (const GameMode mode : kModesOfRules) {
            for (const char* strategyName : kStrategyNames) {
                const Tally& tally = tallies.get(level, mode, findStrategy(strategyName));
                // Besides leaving out empty lines, this guards the mean of lives below, which
                // divides by the number of battles.
                if (tally.battles == 0) {
                    continue;
                }
                const std::optional<float> won = tally.getWonMinutes();
                fmt::print("| {} | {} | {} | {}/{} | {:.1f} of {} | {:.1f} ({:.1f}-{:.1f}) | {} |\n",
                           getLevelName(level), toStr(mode), strategyName, tally.wins, tally.battles,
                           static_cast<double>(tally.lives) / tally.battles, tally.startLives, tally.getMinutes(),
                           tally.shortest, tally.longest, won ? fmt::format("{:.1f}", *won) : "-");
            }
        }
    }
}

void printTowers(const Tallies& tallies) {
    fmt::print(
        "\nKills per {} gears spent on a tower, normal mode, every player that builds together (towers built in "
        "brackets). A kill is shared: a creep that was slowed owes the fraction of its speed that it had lost to "
        "the tower that slowed it, a tower that was hurried owes the fraction of its delay that was cut to the "
        "tower that hurried it, and the rest is the killer's:\n\n",
        kGearsOfMeasure);
    fmt::print("| level | towers, the best first |\n|---|---|\n");
    for (const LevelDescriptor& level : tallies.levels) {
        const std::map<std::string, double> perGears = getKillsPerGears(tallies, level);
        // The map is ordered by name, so its entries are copied to a vector to be ordered by
        // kills. Towers with equal kills may come out in either order.
        std::vector<std::pair<std::string, double>> ranked(perGears.begin(), perGears.end());
        std::ranges::sort(ranked, std::greater{}, &std::pair<std::string, double>::second);
        std::string cells;
        for (const auto& [name, kills] : ranked) {
            // Added up over the same players and mode as the kills, so that the number in brackets
            // tells how many towers the figure rests on.
            int built = 0;
            for (const BalanceStrategy strategy : kBuilders) {
                const auto& counts = tallies.get(level, GameMode::Normal, strategy).built;
                built += counts.contains(name) ? counts.at(name) : 0;
            }
            cells += fmt::format("{}{} {:.1f} ({})", cells.empty() ? "" : ", ", name, kills, built);
        }
        // A level where no gears were spent still gets its line, with an empty cell.
        fmt::print("| {} | {} |\n", getLevelName(level), cells);
    }
    fmt::print(
        "\nNormal battles won with the tower in the deck and without it: the shares of wins of each level and player "
        "that had decks of both kinds, averaged (battles in brackets).\n\n"
        "| tower | levels built on | best on | of use on | wins with it in the deck | without it |\n"
        "|---|---|---|---|---|---|\n");
    for (const auto& [name, standing] : rankTowers(tallies)) {
        fmt::print("| {} | {} | {} | {} | {:.0f}% ({}) | {:.0f}% ({}) |\n", name, standing.levels, standing.best,
                   standing.useful, standing.getWinsWithIt() * 100, standing.withIt, standing.getWinsWithout() * 100,
                   standing.without);
    }
}

} // namespace

// Writes fifteen words parted by spaces, in the order in which readBalanceRow() takes them. No
// field may be empty or hold a space, or the later ones would be read into the wrong places.
std::string writeBalanceRow(const BalanceRow& row) {
    const BalanceResult& result = row.result;
    std::map<std::string, int> deck;
    for (const std::string& name : result.deck) {
        // The deck borrows the form of the counts, with a 1 that the reader ignores. Its order and
        // any repeats are lost, so it comes back sorted by name.
        deck[name] = 1;
    }
    return fmt::format("{} {} {} {} {} {} {} {} {} {:.3f} {} {} {} {} {}",
                       row.level.toString(LevelDescriptor::ZeroBased, '_'), toStr(row.level.getMode()),
                       getStrategyName(row.strategy), row.seed, result.won ? 1 : 0, result.timedOut ? 1 : 0,
                       result.livesLeft, result.startLives, result.wavesFinished, result.minutes, writeCounts(deck),
                       writeCounts(result.built), writeCounts(result.spent), writeCounts(result.kills),
                       writeCounts(result.credit));
}

// Throws when a word is missing, a number does not parse or the strategy is unknown. Words after
// the fifteenth are not looked at.
BalanceRow readBalanceRow(const std::string& line) {
    std::istringstream words(line);
    std::string level, mode, strategy, deck, built, spent, kills, credit;
    BalanceRow row;
    int won = 0;
    int timedOut = 0;
    BalanceResult& result = row.result;
    if (!(words >> level >> mode >> strategy >> row.seed >> won >> timedOut >> result.livesLeft >> result.startLives >>
          result.wavesFinished >> result.minutes >> deck >> built >> spent >> kills >> credit)) {
        throw std::runtime_error("a battle process wrote " + line);
    }
    // The text holds the level's indices alone, so the level is parsed first and then joined with
    // the mode from the second word.
    row.level = LevelDescriptor(LevelDescriptor(level, LevelDescriptor::ZeroBased, '_'), strTo<GameMode>(mode));
    row.strategy = findStrategy(strategy);
    result.won = won != 0;
    result.timedOut = timedOut != 0;
    for (const auto& [name, held] : readCounts(deck)) {
        result.deck.push_back(name);
    }
    result.built = readCounts(built);
    result.spent = readCounts(spent);
    result.kills = readCounts(kills);
    result.credit = readCounts(credit);
    return row;
}

// The number of seeds is used only for the heading. The counts in the tables come from the rows
// themselves.
void printBalanceReport(const std::vector<BalanceRow>& rows, int seeds) {
    const Tallies tallies(rows);
    fmt::print("Seeds 1 to {} for each level, mode and strategy.\n\n", seeds);
    printBattles(tallies);
    printTowers(tallies);
    fmt::print("\n| rule | holds | where not |\n|---|---|---|\n");
    for (const Rule& rule : checkRules(tallies)) {
        std::string where;
        for (const std::string& failure : rule.failures) {
            where += (where.empty() ? "" : ", ") + failure;
        }
        fmt::print("| {} | {} | {} |\n", rule.text, rule.failures.empty() ? "yes" : "no", where);
    }
    fmt::print("\n");
}

std::string summariseBalance(const std::vector<BalanceRow>& rows) {
    std::string figures;
    // The Tallies here is a temporary that need not outlive this line's call, because each Rule
    // owns its strings. The result reads like "nothing_loses=1 sensible_wins=0".
    for (const Rule& rule : checkRules(Tallies(rows))) {
        figures += fmt::format("{}{}={}", figures.empty() ? "" : " ", rule.key, rule.failures.empty() ? 1 : 0);
    }
    return figures;
}
