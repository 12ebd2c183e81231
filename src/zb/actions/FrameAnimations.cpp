/*
 * Turns image names into frame animations, and short texts into lists of such names.
 * parseFrameNames() strips the brackets, takes off the folder, then either keeps the listed names
 * or expands numbers and ranges into names. The createAnimation() overloads all end in the first
 * one, which resolves names to frames and spreads the duration over them.
 */
#include "zb/actions/FrameAnimations.h"

#include "engine/render/SpriteFrame.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

namespace {

using Names = std::vector<std::string>;

// Both ends are included. The test comes after the push, so equal ends give one number, and 3 to 1
// gives 3, 2, 1.
void appendNumbers(Names& numbers, int first, int last, std::size_t width) {
    for (int number = first;; number += first < last ? 1 : -1) {
        numbers.push_back(fmt::format("{:0{}}", number, std::max<std::size_t>(width, 1)));
        if (number == last) {
            return;
        }
    }
}

Names decorated(const std::string& prefix, Names names, const std::string& suffix) {
    for (std::string& name : names) {
        name = prefix + name + suffix;
    }
    return names;
}

// Each item is a number or a range "a:b".
Names expandIndexes(std::span<const std::string> items) {
    std::vector<Names> ranges;
    // One width serves all items, so it must be known before any number is written: 1:3,10 gives
    // 01, 02, 03, 10.
    std::size_t width = 0;
    for (const std::string& item : items) {
        Names ends;
        split(ends, item, ':');
        for (const std::string& end : ends) {
            width = std::max(width, end.size());
        }
        // front() and back() below need at least one part. A lone number is both, a range of one.
        if (!ends.empty()) {
            ranges.push_back(std::move(ends));
        }
    }
    Names numbers;
    for (const Names& ends : ranges) {
        appendNumbers(numbers, strToInt(ends.front()), strToInt(ends.back()), width);
    }
    return numbers;
}

bool consumePrefix(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found) {
        text.remove_prefix(prefix.size());
    }
    return found;
}

} // namespace

IntrusivePtr<engine::Animation> createAnimation(const Names& images, float duration) {
    engine::Animation::Frames frames;
    for (const std::string& image : images) {
        if (auto frame = engine::spriteFrames().resolve(image)) {
            frames.push_back(std::move(frame));
        }
    }
    // Divides by the frames found, not the names given: three names with one missing, over 1.2
    // seconds, show each frame for 0.6.
    const float secondsPerFrame = frames.empty() ? 0 : duration / static_cast<float>(frames.size());
    return engine::make<engine::Animation>(std::move(frames), secondsPerFrame);
}

IntrusivePtr<engine::Animation> createAnimation(const std::string& prefix, const Names& names,
                                                const std::string& suffix, float duration) {
    return createAnimation(decorated(prefix, names, suffix), duration);
}

IntrusivePtr<engine::Animation> createAnimation(const std::string& prefix, int first, int last,
                                                const std::string& suffix, float duration) {
    Names numbers;
    appendNumbers(numbers, first, last, std::max(intToStr(first).size(), intToStr(last).size()));
    return createAnimation(prefix, numbers, suffix, duration);
}

Names parseFrameNames(std::string_view list) {
    consumePrefix(list, "[");
    if (list.ends_with(']')) {
        list.remove_suffix(1);
    }

    std::string folder;
    if (consumePrefix(list, "folder:")) {
        folder = list.substr(0, list.find(','));
        // Drops the comma too. With no comma the folder is the whole rest, and the minimum keeps
        // the cut within the text.
        list.remove_prefix(std::min(folder.size() + 1, list.size()));
    }
    const bool isIndexed = consumePrefix(list, "indexes:");
    if (!isIndexed && !consumePrefix(list, "frames:")) {
        return {};
    }

    Names items;
    split(items, list, ',');
    if (!isIndexed || items.empty()) {
        return decorated(folder, std::move(items), {});
    }
    const std::string& base = items.front();
    // Without a dot rfind() gives npos, which becomes the size: the whole name is then the prefix
    // and the suffix is empty. For smoke.png the dot is at 5, so 01 goes between "smoke" and
    // ".png".
    const std::size_t dot = std::min(base.rfind('.'), base.size());
    return decorated(folder + base.substr(0, dot), expandIndexes(std::span(items).subspan(1)), base.substr(dot));
}
