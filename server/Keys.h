#pragma once

#include "Form.h"

#include <string>
#include <string_view>

// The secrets that let a client act for a player. A player's id is public (the rankings show it); his key is drawn
// at random when he first logs in, handed to that client once, and kept by the server only as a hash.
namespace keys {

// 128 random bits, as 32 hex digits.
std::string draw();
// The hex SHA-256 of a key, as the database keeps it.
std::string hash(std::string_view key);
// Whether `key` is the one whose hash is `storedHash`; false for an empty hash. Takes the same time for every key.
bool matches(std::string_view key, std::string_view storedHash);

// The refusal of a request whose key is not the player's, which the game tells the player of; and of a new player
// whom his address may not make now.
RequestError wrongKey();
RequestError tooManyPlayers();

} // namespace keys
