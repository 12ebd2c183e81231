#pragma once

#include "playerdata/ScoreCounter.h"

#include <string>
#include <string_view>

class zbMenuItem;

// A button that pays `price` of a currency wears the grey of a button that cannot be used while the player has less,
// as every price in the game does. It still answers a press, so that its screen can say why and where more is to be
// had. The look is settled when this is called; a button without a grey face keeps its own.
void showWhetherMoneyCovers(zbMenuItem& button, kScore kind, int price);

// "You need 55 more gold.", in the player's language, while his gold falls short of `price`; empty once it covers it.
// Every window and question about a price that he cannot pay says it, so that a grey button is never left unexplained.
// A question away from the price's own window says in `text` what the gold is for: its format takes the missing gold,
// then the price ("You need %s more gold to clear the road.").
inline constexpr std::string_view kGoldMissing = "shop_gold_missing";
std::string describeGoldMissing(int price, std::string_view text = kGoldMissing);
