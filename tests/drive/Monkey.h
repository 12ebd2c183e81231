#pragma once

#include "drive/Words.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace drive {

class Driver;

// Plays the game as a careless player would: taps and drags, mostly on what can be pressed, keys, waits, trips to the
// background and jumps of the wall clock, in an order drawn from a seed. Every input goes through the driver's own
// commands. After each one it checks that no balance has fallen below 0 and that the screen still offers a way on:
// something to press, or a back key or a tap that changes what is shown.
class Monkey final {
public:
    // `firstInput` is where a run that a quit cut short goes on: its inputs are drawn as if it had not stopped.
    Monkey(Driver& driver, std::uint64_t seed, long firstInput);

    // Fails, naming the input and those before it, when a check does not hold. Answers false when the game quit,
    // which a player may well do; getInputsDone() then tells where to go on.
    bool play(long lastInput);
    long getInputsDone() const { return _inputsDone; }

    // What a tap at the place would press: a menu item whose menu takes touches, or a widget that does.
    struct Target {
        engine::Vec2 place;
        std::string name;
    };
    static std::vector<Target> findTargets();

private:
    void playOne();
    void tapSomething(const std::vector<Target>& targets);
    void drag(const std::vector<Target>& targets);
    void pressKey();
    void letTimePass();
    void visitBackground();
    void jumpClock();
    void typeText();

    void check(bool hadTargets, std::size_t screenBefore);
    void checkBalances();

    engine::Vec2 pickPoint();
    int pick(int least, int most);
    std::size_t pickIndex(std::size_t count);
    // Plays a line of the driver's script language; `target` names what it aims at, for the report.
    void run(const Words& words, const std::string& target = {});

    Driver& _driver;
    std::mt19937_64 _random;
    long _inputsDone;
    // Inputs, and game seconds, since the screen last offered a way on.
    long _stuckInputs = 0;
    double _stuckSeconds = 0;
    std::deque<std::string> _lastInputs;
};

} // namespace drive
