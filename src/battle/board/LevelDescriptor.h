#pragma once

#include "battle/board/BattleEnums.h"

#include <compare>
#include <string>
#include <string_view>
#include <vector>

// Names a level: its index, the indices of any sub-levels below it, and a game mode. Its text form makes file paths
// and save keys, so it is part of the save format.
class LevelDescriptor final {
public:
    // Flags for the text form. Indices (2, 1) on hard are "2_1" zero-based, "3_2" one-based, and "2_1_hard" with
    // ZeroBased | ModeLast.
    enum StringType { ZeroBased = 1, OneBased = 2, ModeFirst = 0x10, ModeLast = 0x20 };
    friend constexpr StringType operator|(StringType a, StringType b) {
        return static_cast<StringType>(static_cast<int>(a) | static_cast<int>(b));
    }

    // The first level, on normal.
    LevelDescriptor() = default;
    LevelDescriptor(unsigned long index, GameMode mode) : _mode(mode), _indices{index} {}
    LevelDescriptor(unsigned long index, unsigned long subIndex, GameMode mode)
        : _mode(mode), _indices{index, subIndex} {}
    LevelDescriptor(const LevelDescriptor& other, GameMode mode) : _mode(mode), _indices(other._indices) {}
    LevelDescriptor(std::string_view text, StringType flags, char separator) { fromString(text, flags, separator); }

    GameMode getMode() const { return _mode; }
    void setMode(GameMode mode) { _mode = mode; }

    // Never empty.
    const std::vector<unsigned long>& getIndices() const { return _indices; }
    unsigned long getPrimaryIndex() const { return _indices.front(); }
    unsigned long getLastIndex() const { return _indices.back(); }
    std::size_t getIndecesCount() const { return _indices.size(); }

    void addSubIndex(unsigned long index) { _indices.push_back(index); }
    void setLastIndex(unsigned long index) { _indices.back() = index; }
    // A single index stays.
    void removeLastIndex();

    // Answers the new last index.
    unsigned long next() { return ++_indices.back(); }
    // From a first sub-level this steps up to its parent. The very first level stays as it is.
    void previous();

    LevelDescriptor getParentLevel() const;
    LevelDescriptor getPreviousLevel() const;
    LevelDescriptor getNextLevel() const;

    // Whether this is an elder sibling of the other level, or of one of its ancestors.
    bool isBefore(const LevelDescriptor& other) const;

    std::string toString(StringType flags, char separator) const;
    // What the flags do not ask for stays as it is.
    void fromString(std::string_view text, StringType flags, char separator);

    // By mode, then index by index; a level comes before its sub-levels.
    std::strong_ordering operator<=>(const LevelDescriptor&) const = default;

private:
    GameMode _mode = GameMode::Normal;
    std::vector<unsigned long> _indices{0};
};
