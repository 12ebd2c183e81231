#pragma once

#include "playerdata/ScoreCounter.h"

class zbMenuItem;

// A button that pays `price` of a currency wears the grey of a button that cannot be used while the player has less,
// as every price in the game does. It still answers a press, so that its screen can say why and where more is to be
// had. The look is settled when this is called; a button without a grey face keeps its own.
void showWhetherMoneyCovers(zbMenuItem& button, kScore kind, int price);
