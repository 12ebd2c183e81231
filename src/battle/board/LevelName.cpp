#include "battle/board/LevelName.h"

#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <string_view>

namespace {

constexpr std::string_view kLevelWord = "map_level";
// Holds %s for the number of the level that the side road leaves.
constexpr std::string_view kSideRoadOf = "map_side_road_of";

} // namespace

std::string numberLevelFlag(const LevelDescriptor& level) {
    return std::to_string(level.getPrimaryIndex() + 1);
}

std::string nameLevel(const LevelDescriptor& level) {
    const Language& language = Language::shared();
    if (isSideRoad(level)) {
        return formatText(language.string(kSideRoadOf), numberLevelFlag(level));
    }
    return language.string(kLevelWord) + " " + numberLevelFlag(level);
}
