/*
 * Moves between levels and turns their addresses into text and back. An address is a mode and a
 * list of indices from the outermost to the innermost, held from zero; one-based text is shifted
 * by one on the way in and out. The methods here rely on at least one index being present, and
 * neither removeLastIndex nor fromString leaves the list empty.
 */
#include "battle/board/LevelDescriptor.h"

#include "zb/text/Strings.h"

#include <algorithm>

namespace {

using StringType = LevelDescriptor::StringType;

constexpr StringType kAnyIndices = StringType::ZeroBased | StringType::OneBased;
constexpr StringType kAnyMode = StringType::ModeFirst | StringType::ModeLast;

unsigned long getFirstNumber(StringType flags) {
    return flags & StringType::OneBased ? 1 : 0;
}

bool isAllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

void LevelDescriptor::removeLastIndex() {
    if (_indices.size() > 1) {
        _indices.pop_back();
    }
}

// Steps back within the parent, and from its first child to the parent itself: 2,3 becomes 2,2,
// and 2,0 becomes 2. A lone 0 stays as it is.
void LevelDescriptor::previous() {
    if (_indices.back() == 0) {
        removeLastIndex();
    } else {
        --_indices.back();
    }
}

LevelDescriptor LevelDescriptor::getParentLevel() const {
    LevelDescriptor level = *this;
    level.removeLastIndex();
    return level;
}

LevelDescriptor LevelDescriptor::getPreviousLevel() const {
    LevelDescriptor level = *this;
    level.previous();
    return level;
}

LevelDescriptor LevelDescriptor::getNextLevel() const {
    LevelDescriptor level = *this;
    level.next();
    return level;
}

// Compares at this level's own depth and only under the same parent: 1,2 is before 1,4,0 but not
// before 2,0.
bool LevelDescriptor::isBefore(const LevelDescriptor& other) const {
    return _mode == other._mode && other._indices.size() >= _indices.size() &&
           std::equal(_indices.begin(), _indices.end() - 1, other._indices.begin()) &&
           _indices.back() < other._indices[_indices.size() - 1];
}

std::string LevelDescriptor::toString(StringType flags, char separator) const {
    if (!(flags & kAnyIndices)) {
        return flags & kAnyMode ? toStr(_mode) : std::string();
    }

    std::string text;
    const auto append = [&](const std::string& part) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    };
    if (flags & ModeFirst) {
        append(toStr(_mode));
    }
    for (const unsigned long index : _indices) {
        append(std::to_string(index + getFirstNumber(flags)));
    }
    if (flags & ModeLast) {
        append(toStr(_mode));
    }
    return text;
}

void LevelDescriptor::fromString(std::string_view text, StringType flags, char separator) {
    std::vector<std::string_view> parts;
    split(parts, text, separator);

    const bool readsIndices = flags & kAnyIndices;
    if (readsIndices) {
        _indices.clear();
    }
    for (const std::string_view part : parts) {
        // A part made of digits is an index; other parts are read as the mode if the flags ask for
        // one.
        if (readsIndices && isAllDigits(part)) {
            _indices.push_back(strTo<unsigned long>(part) - getFirstNumber(flags));
        } else if (flags & kAnyMode) {
            _mode = strTo<GameMode>(part);
        }
    }
    if (_indices.empty()) {
        _indices.push_back(0);
    }
}
