#include "meta/tutorial/SceneLookup.h"

#include "cards/UICard.h"
#include "engine/widgets/MenuItem.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tutorial {

engine::Node* findFromRunningScene(const std::string& path) {
    engine::Scene* scene = engine::director().getRunningScene();
    return scene ? getNodeByPath(scene, path) : nullptr;
}

std::vector<std::string_view> splitPaths(std::string_view paths) {
    std::vector<std::string_view> list;
    while (!paths.empty()) {
        list.push_back(paths.substr(0, paths.find('|')));
        paths.remove_prefix(std::min(list.back().size() + 1, paths.size()));
    }
    return list;
}

engine::Node* findFirstFromRunningScene(std::string_view paths) {
    for (const std::string_view path : splitPaths(paths)) {
        if (engine::Node* node = findFromRunningScene(std::string(path))) {
            return node;
        }
    }
    return nullptr;
}

engine::Vec2 getWorldPosition(const engine::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

bool isSameOrWithin(const engine::Node& first, const engine::Node& second) {
    for (const engine::Node* node = &first; node; node = node->getParent()) {
        if (node == &second) {
            return true;
        }
    }
    for (const engine::Node* node = &second; node; node = node->getParent()) {
        if (node == &first) {
            return true;
        }
    }
    return false;
}

bool isControl(const engine::Node& node) {
    return dynamic_cast<const engine::MenuItem*>(&node) || dynamic_cast<const UICard*>(&node);
}

bool isMapFlag(const engine::Node& node) {
    // The menu of flags holds them in the content that it clips.
    const engine::Node* menu = node.getParent();
    while (menu && menu->getName() != "menu_locations" && menu->getName() != "maplayer") {
        menu = menu->getParent();
    }
    return menu && menu->getName() == "menu_locations";
}

std::optional<engine::Rect> findFlagCloth(const engine::Node& flag) {
    const engine::Node* picture = flag.getChildByName("normal");
    if (!isMapFlag(flag) || !picture) {
        return std::nullopt;
    }
    const engine::Rect box = getShownBox(*picture);
    return engine::Rect(box.minX() + 0.45f * box.size.width, box.minY() + 0.48f * box.size.height,
                        0.55f * box.size.width, 0.45f * box.size.height);
}

engine::Rect getFaceBox(const engine::Node& button) {
    const engine::Size size = button.getContentSize();
    return size.isEmpty() ? getShownBox(button) : button.getNodeToWorldTransform().apply(engine::Rect({}, size));
}

bool endsOnALoneWord(const engine::Label& label) {
    constexpr float kSameBaseline = 0.5f;
    const engine::TextLayout& layout = label.getLayout();
    if (layout.lineCount < 2 || layout.letters.empty()) {
        return false;
    }
    // The layout keeps every character but the blanks, in their order; those of the last line stand on the lowest
    // baseline.
    const auto isBlank = [](char32_t character) { return character <= U' '; };
    const std::u32string text = engine::utf8::decode(label.getString());
    const float baseline = layout.letters.back().pen.y;
    std::size_t letter = 0;
    for (std::size_t i = 0; i < text.size() && letter < layout.letters.size(); ++i) {
        if (isBlank(text[i])) {
            continue;
        }
        if (std::abs(layout.letters[letter].pen.y - baseline) < kSameBaseline) {
            const std::u32string_view last = std::u32string_view(text).substr(i);
            const std::size_t end = last.find_last_not_of(U" \t\r\n");
            return std::none_of(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(end + 1), isBlank);
        }
        ++letter;
    }
    return false;
}

namespace {

// How wide the last line is, as a share of the widest: 1 for a text of one line.
float getLastLineShare(const engine::Label& label) {
    constexpr float kSameBaseline = 0.5f;
    const engine::TextLayout& layout = label.getLayout();
    if (layout.lineCount < 2 || layout.letters.empty() || layout.lines.size.width <= 0) {
        return 1;
    }
    const float baseline = layout.letters.back().pen.y;
    const auto first = std::find_if(layout.letters.begin(), layout.letters.end(), [&](const auto& letter) {
        return std::abs(letter.pen.y - baseline) < kSameBaseline;
    });
    return (layout.end.x - first->pen.x) / layout.lines.size.width;
}

} // namespace

bool endsOnAShortLine(const engine::Label& label) {
    // Under a third of the widest line, a last line of a few short words reads as left over, as "ihn an." does.
    constexpr float kShortestLastLine = 1.f / 3;
    return endsOnALoneWord(label) || getLastLineShare(label) < kShortestLastLine;
}

void wrapEvenly(Text& text, float width) {
    // Points by which the narrowest even wrap is looked for.
    constexpr float kWidthStep = 2;
    constexpr float kSameScale = 0.001f;
    text.setWidth(width);
    if (!endsOnAShortLine(text)) {
        return;
    }
    const int lines = text.getLayout().lineCount;
    const float scale = text.getScaleX();
    const auto keepsItsLines = [&](float narrower) {
        text.setWidth(narrower);
        return text.getLayout().lineCount == lines && std::abs(text.getScaleX() - scale) < kSameScale;
    };
    // Each line as full as the others: the least width at which the text still takes no more lines.
    float low = width / 2;
    float high = width;
    while (high - low > kWidthStep) {
        const float middle = (low + high) / 2;
        (keepsItsLines(middle) ? high : low) = middle;
    }
    text.setWidth(high);
    if (endsOnAShortLine(text)) {
        text.setWidth(width);
    }
}

engine::Rect getHandPicture(const engine::Sprite& picture) {
    const engine::Size size = picture.getContentSize();
    const engine::Rect trimmed =
        picture.getSpriteFrame() ? picture.getSpriteFrame()->getTrimmedBox(size) : engine::Rect({}, size);
    const engine::Vec2 tip(picture.getAnchorPoint().x * size.width, picture.getAnchorPoint().y * size.height);
    const float scaleX = std::abs(picture.getScaleX());
    const float scaleY = std::abs(picture.getScaleY());
    return {(trimmed.minX() - tip.x) * scaleX, (trimmed.minY() - tip.y) * scaleY, trimmed.size.width * scaleX,
            trimmed.size.height * scaleY};
}

} // namespace tutorial
