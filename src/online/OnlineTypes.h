#pragma once

#include <string>
#include <string_view>

// Where a player stands in the search for an opponent. The server hears and tells it as text.
enum class SearchOpponentState { wait = 0, ready = 1, leave = 2 };

// What a player wants once a duel is over.
enum class FinishAction { restart = 0, leave = 1, wait = 2 };

// The two boards of a duel: the player's own, and the one that shows the opponent's.
enum class GameBoardType { local = 0, opponent = 1 };

std::string toWireText(SearchOpponentState state);
std::string toWireText(FinishAction action);
// Texts the server does not know read as leaving, as if the other side had gone.
SearchOpponentState searchStateFromWire(std::string_view text);
FinishAction finishActionFromWire(std::string_view text);

// A name or other text that came from the server or a peer, made safe to show: without "#", which would read as the
// start of a macro once the text reaches a layout.
std::string plainServerText(std::string_view text);
// A player's name from the server, made plain, in the player's own language when it is one of the server's computer
// rivals: the server names them in English, as "Bolt (bot)".
std::string shownPlayerName(std::string_view serverName);
