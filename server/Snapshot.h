#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What the server reads of a board snapshot that a side sends; the rest it hands on as it came.
struct SnapshotHeader {
    std::uint64_t id = 0;
    int session = 0;
    // 0 still playing, 1 the sender has won, 2 he has lost.
    int state = 0;
    // The sender's lives, when the snapshot tells them.
    std::optional<std::uint32_t> health;
};

// Throws RequestError for a text that is not a JSON object in UTF-8, or whose "id", "sessionid" or "state" is
// not a number of its kind, or whose "health" is there and is not. A number left out reads as 0.
SnapshotHeader readSnapshotHeader(std::string_view text);
