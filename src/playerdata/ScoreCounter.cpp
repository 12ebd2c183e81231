/*
 * Holds the balances in memory and passes each change through one path. addMoney, subMoney and
 * setMoney turn their request into a signed step; change applies it, tells the observers and, if
 * asked, writes the save store. Gold is then reported to analytics, with the balance from before
 * the step. onCreate replays the saved values through the same path.
 */
#include "playerdata/ScoreCounter.h"

#include "platform/Analytics.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"

#include <algorithm>
#include <climits>

namespace {

constexpr const char* kRestoreReason = "user_data";
constexpr std::string_view kHasStartBalanceKey = "ScoreCounter_obtained_start_score";
// No kind is numbered 3 any more, but a save may hold it.
constexpr kScore kRestoredKinds[] = {kScore::Gear, kScore::Gold,   kScore::Life, kScore{3},   kScore::FuelTimer,
                                     kScore::Star, kScore::Ticket, kScore::Key,  kScore::Fuel};

// Gold is kept as "scores_1", so renumbering a kind would cut it off from its saved value.
std::string saveKey(kScore kind) {
    return "scores_" + toStr(static_cast<int>(kind));
}

} // namespace

template <>
std::string toStr(const kScore& kind) {
    switch (kind) {
    case kScore::Gear: return "gear";
    case kScore::Gold: return "gold";
    case kScore::Life: return "life";
    case kScore::Star: return "star";
    case kScore::Ticket: return "ticket";
    case kScore::Key: return "key";
    case kScore::Fuel: return "fuel";
    default: return {};
    }
}

template <>
kScore strTo(std::string_view text) {
    if (text == "life" || text == "lives" || text == "health") {
        return kScore::Life;
    }
    for (const kScore kind : {kScore::Gear, kScore::Star, kScore::Ticket, kScore::Key, kScore::Fuel}) {
        // A prefix is enough, so "stars" is read as Star. Do not list a kind whose text is empty:
        // every string starts with the empty one, and it would hide the gold fallback.
        if (text.starts_with(toStr(kind))) {
            return kind;
        }
    }
    return kScore::Gold;
}

void ScoreCounter::onCreate() {
    UserData& store = UserData::shared();
    for (const kScore kind : kRestoredKinds) {
        // A stored 0 or less is not restored, and the kind then reads as 0. Nothing is saved here,
        // as the value comes from the store; the reason keeps old gold from being reported as a
        // new gain.
        if (const int value = store.get<int>(saveKey(kind)); value > 0) {
            addMoney(kind, value, false, kRestoreReason);
        }
    }
    // The flag, not the balance, decides, so a player who has spent all his gold is not granted it
    // again.
    if (!store.get<bool>(kHasStartBalanceKey)) {
        addMoney(kScore::Gold, Config::shared().get<int>("start_crystals_count"), true, "start_balance");
        store.write(kHasStartBalanceKey, true);
    }
}

int ScoreCounter::getMoney(kScore kind) const {
    const auto found = _values.find(kind);
    return found != _values.end() ? found->second : 0;
}

void ScoreCounter::addMoney(kScore kind, int amount, bool save, const std::string& reason) {
    const int before = getMoney(kind);
    change(kind, amount, save);
    if (kind == kScore::Gold && amount != 0 && reason != kRestoreReason) {
        analytics::monetisation::gems_add(reason, amount, before);
    }
}

void ScoreCounter::subMoney(kScore kind, int amount, bool save, const std::string& reason) {
    // Read before the step, as observers run inside change and may move the balance further.
    const int before = getMoney(kind);
    // Widened before the sign is turned, since -INT_MIN does not fit in an int.
    change(kind, -std::int64_t{amount}, save);
    if (kind == kScore::Gold && amount != 0) {
        analytics::monetisation::gems_spent(reason, amount, before);
    }
}

void ScoreCounter::setMoney(kScore kind, int value, bool save) {
    // The step from one int to another may not fit in an int (from near INT_MAX to below 0).
    const int before = getMoney(kind);
    const std::int64_t delta = std::int64_t{value} - before;
    change(kind, delta, save);
    if (kind == kScore::Gold && delta != 0) {
        analytics::monetisation::gems_add("score_set",
                                          static_cast<int>(std::clamp<std::int64_t>(delta, INT_MIN, INT_MAX)), before);
    }
}

// The sum is made in 64 bits and then held at the int limits, so a full balance stays at INT_MAX
// instead of wrapping. Observers run before the write. If FuelTimer falls to -1300 and its
// observer adds 1800, the inner call stores 500, and the outer one stores 500 again rather than
// the outdated -1300.
void ScoreCounter::change(kScore kind, std::int64_t delta, bool save) {
    // A reference: an observer may change the value again, and then it is the last one that counts.
    int& value = _values[kind];
    value = static_cast<int>(std::clamp<std::int64_t>(value + delta, INT_MIN, INT_MAX));
    observer(kind).pushevent(value);
    if (save) {
        UserData::shared().write(saveKey(kind), value);
    }
}
