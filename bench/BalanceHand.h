#pragma once

#include "battle/units/UnitUpgrader.h"
#include "cards/CardsController.h"
#include "zb/text/Strings.h"

#include <map>
#include <string>

namespace balance {

// The cards of the deck as the battle's hand holds them: a tower's copies run out as they are built and come back
// when one is sold, and each card rests for its cooldown after it is played. Abilities wait for the first wave and
// then for a cooldown, as in the HUD.
class Hand final {
public:
    void deal() {
        for (const auto& [name, card] : CardsController::shared().getDeck(Card::kBattleTypes)) {
            const ParamCollection* level =
                UnitUpgrader::shared().getInfo(name).findCardLevel(card.getMaxCollectedLevel());
            const bool isEndless = card.type == Card::Type::Ability;
            _cards[name] = {isEndless ? 1 : (level ? strToInt(level->get("use_count", "1")) : 1), isEndless,
                            isEndless || card.getParameter<bool>("disabled_on_first_wave") ? kNever : 0};
        }
    }

    void passTime(float dt) { _now += dt; }

    void onFirstWave() {
        for (auto& [name, held] : _cards) {
            if (held.readyAt == kNever) {
                held.readyAt = _now + (held.isEndless ? getCooldown(name) : 0);
            }
        }
    }

    bool canPlay(const std::string& name) const {
        const auto found = _cards.find(name);
        return found != _cards.end() && found->second.copies > 0 && found->second.readyAt <= _now;
    }

    void play(const std::string& name) {
        Held& held = _cards.at(name);
        if (!held.isEndless) {
            --held.copies;
        }
        held.readyAt = _now + getCooldown(name);
    }

    void giveBack(const std::string& name) {
        if (const auto found = _cards.find(name); found != _cards.end()) {
            ++found->second.copies;
        }
    }

private:
    static constexpr float kNever = 1e9f;

    struct Held {
        int copies = 0;
        bool isEndless = false;
        float readyAt = 0;
    };

    static float getCooldown(const std::string& name) {
        const Card* card = CardsController::shared().getCard(name);
        return card ? static_cast<float>(card->getParameter<int>("cooldown")) : 0;
    }

    std::map<std::string, Held> _cards;
    float _now = 0;
};

} // namespace balance
