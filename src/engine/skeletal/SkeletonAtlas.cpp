/*
 * Parses the atlas text line by line and loads the texture of each page. A blank line ends a page,
 * and the next line that is not blank names a new one. After that, a line without a colon opens a
 * region, and a line with one sets a value of the open region, or of the page while no region is
 * open. Sizes are checked after the last line, since a region's settings may come in any order.
 */
#include "engine/skeletal/SkeletonAtlas.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    // In a text of nothing but blanks both searches give npos: the minimum then removes
    // everything, and npos + 1 wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // The last line may lack a line break, so the step past it is capped at the text's end. At
    // least one character goes each time, which ends the loop in load().
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return trim(line);
}

std::optional<Vec2> parsePair(std::string_view text) {
    const auto x = consumeFloat(text);
    text = trim(text);
    if (!x || !text.starts_with(','))
        return std::nullopt;
    text.remove_prefix(1);
    const auto y = consumeFloat(text);
    return y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

bool readSetting(SkeletonAtlas::Region& region, std::string_view key, std::string_view value) {
    if (key == "rotate")
        region.isRotated = value == "true";
    // Unknown settings are accepted and ignored, so that a file may carry more than is used here.
    // "rotate" has been dealt with and leaves here too.
    if (key != "xy" && key != "size" && key != "orig" && key != "offset")
        return true;
    const auto pair = parsePair(value);
    if (!pair)
        return false;
    if (key == "xy")
        region.position = *pair;
    else if (key == "size")
        region.size = Size(*pair);
    else if (key == "orig")
        region.untrimmedSize = Size(*pair);
    else
        region.trimOffset = *pair;
    return true;
}

} // namespace

IntrusivePtr<SkeletonAtlas> SkeletonAtlas::load(const std::string& path) {
    const auto file = files().read(path);
    if (!file)
        return nullptr;
    const auto fail = [&](std::string_view fault, std::string_view subject) {
        log("Atlas {} is malformed: {} '{}'", path, fault, subject);
        reportMissing(Missing::File, fmt::format("{} (malformed: {} '{}')", path, fault, subject));
        return nullptr;
    };

    std::vector<Page> pages;
    std::map<std::string, Region, std::less<>> regions;
    Region* region = nullptr;
    bool expectsPage = true;
    for (std::string_view rest = *file; !rest.empty();) {
        const std::string_view line = takeLine(rest);
        const std::size_t colon = line.find(':');
        if (line.empty()) {
            expectsPage = true;
        } else if (std::exchange(expectsPage, false)) {
            // Closing the region lets the settings that follow the page's name reach the page.
            region = nullptr;
            if (!pages.emplace_back(Page{textures().load(folderOf(path) + std::string(line))}).texture)
                return fail("cannot load page", line);
        } else if (colon == std::string_view::npos) {
            // Map entries do not move when others are added, so the pointer stays good. A repeated
            // name opens the same region again and overwrites it.
            region = &regions[std::string(line)];
            // There is a page by now, because the first line that is not blank is taken as one.
            region->page = pages.size() - 1;
        } else {
            const std::string_view key = trim(line.substr(0, colon));
            const std::string_view value = trim(line.substr(colon + 1));
            if (region && !readSetting(*region, key, value))
                return fail("expected two numbers in", line);
            if (!region && key == "repeat") {
                pages.back().repeatsX = value == "x" || value == "xy";
                pages.back().repeatsY = value == "y" || value == "xy";
            }
        }
    }

    if (pages.empty())
        return fail("no page in", path);
    for (auto& [name, each] : regions) {
        if (each.size.isEmpty())
            return fail("no size for region", name);
        // Without "orig" the picture counts as untrimmed. RigReader::readPicture() divides by this
        // size, so it must not stay empty.
        if (each.untrimmedSize.isEmpty())
            each.untrimmedSize = each.size;
    }
    return make<SkeletonAtlas>(std::move(pages), std::move(regions));
}

SkeletonAtlas::SkeletonAtlas(std::vector<Page> pages, std::map<std::string, Region, std::less<>> regions)
    : _pages(std::move(pages)), _regions(std::move(regions)) {}

const SkeletonAtlas::Region* SkeletonAtlas::findRegion(std::string_view name) const {
    const auto found = _regions.find(name);
    return found == _regions.end() ? nullptr : &found->second;
}

} // namespace engine
