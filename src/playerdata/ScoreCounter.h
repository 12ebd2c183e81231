#pragma once

#include "zb/ObServer.h"
#include "zb/Singlton.h"
#include "zb/text/Conversions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The numbers are part of the save format. Those of the running battle are changed without the save flag.
enum class kScore {
    Gear = 0, // battle money
    Gold = 1,
    Life = 2,
    FuelTimer = 4, // seconds until the next unit of fuel
    Star = 5,
    Ticket = 6,
    Points = 7, // the score of a survival game or a duel
    Key = 8,
    OpponentGear = 10,
    OpponentLife = 11,
    OpponentPoints = 12,
    Fuel = 20,
};

// An unknown text is gold; a kind that data files cannot name has the empty text.
template <>
kScore strTo(std::string_view text);
template <>
std::string toStr(const kScore& kind);

// The one owner of every currency and counter. Each change, even one of 0, is announced at once to the observers of
// its kind; with `save` it also goes to the save store (not yet to disk). Changes of gold are reported to analytics
// with their reason.
class ScoreCounter final : public Singlton<ScoreCounter> {
public:
    using Observers = ObServer<ScoreCounter, std::function<void(int value)>>;

    // Restores the saved values, and grants a new player the starting gold.
    void onCreate() override;

    int getMoney(kScore kind) const;
    void addMoney(kScore kind, int amount, bool save, const std::string& reason);
    // The balance is not checked, and may go below 0.
    void subMoney(kScore kind, int amount, bool save, const std::string& reason);
    void setMoney(kScore kind, int value, bool save);

    Observers& observer(kScore kind) { return _observers[kind]; }

private:
    void change(kScore kind, std::int64_t delta, bool save);

    std::map<kScore, int> _values;
    std::map<kScore, Observers> _observers;
};
