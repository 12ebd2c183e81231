/*
 * Lays a bubble out from the inside: the text is wrapped first, its measured lines and the margin
 * give the box, and the picture, the text and the pinned children are then placed from that box.
 * Layout properties are just stored, so a change made after entering shows at the next fit().
 * Original widths and an unbroken text are remembered between fits, because fitting overwrites
 * them on the nodes and the next fit must start from them.
 */
#include "zb/ui/SpeechBubble.h"

#include "engine/text/Label.h"
#include "zb/text/Conversions.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kPinPrefix = "pin_";
constexpr std::string_view kOffset = "add:";

// "0.5x1add:10x-4": a point given in fractions of a box, and an offset from it.
engine::Vec2 pinnedPoint(const engine::Rect& box, std::string_view pin) {
    // Without "add:" the whole pin is read as the fraction. For a box from (-100, -50) sized 200
    // by 100, "1x0add:-20x16" gives (100 - 20, -50 + 16), which is (80, -34).
    const std::size_t add = pin.find(kOffset);
    const engine::Vec2 fraction = strToPoint(pin.substr(0, add));
    const engine::Vec2 offset =
        add == std::string_view::npos ? engine::Vec2() : strToPoint(pin.substr(add + kOffset.size()));
    return {box.minX() + fraction.x * box.size.width + offset.x, box.minY() + fraction.y * box.size.height + offset.y};
}

std::vector<float> readNumbers(const std::string& text) {
    std::vector<float> numbers;
    std::size_t from = 0;
    // Runs once more when from equals the size, so an empty text or a trailing comma adds a number
    // read from an empty piece: "1,2," gives three.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        numbers.push_back(strToFloat(std::string_view(text).substr(from, comma - from)));
        from = comma + 1;
    }
    return numbers;
}

} // namespace

void SpeechBubble::onEnter() {
    Node::onEnter();
    fit();
}

bool SpeechBubble::setProperty(const std::string& name, const std::string& value) {
    if (name == "anchor") {
        _anchor = strToPoint(value);
    } else if (name == "margin") {
        const std::vector<float> sides = readNumbers(value);
        if (sides.size() != 4) {
            return false;
        }
        _margin = {sides[0], sides[1], sides[2], sides[3]};
    } else if (name == "minsize") {
        _minSize = strToSize(value);
    } else if (name == "maxsize") {
        _maxSize = strToSize(value);
    } else if (name == "platepadding") {
        _platePadding = strToFloat(value);
    } else {
        return NodeExt::setProperty(name, value);
    }
    return true;
}

void SpeechBubble::fit() {
    auto* text = getChildByPath<engine::Label>("text");
    engine::Node* back = getChildByPath("back");
    if (!text || !back) {
        return;
    }
    balanceLines(*text);
    const engine::Rect lines = text->getLayout().lines;
    const engine::Vec2 scale{std::abs(text->getScaleX()), std::abs(text->getScaleY())};
    const engine::Size inner(lines.size.width * scale.x, lines.size.height * scale.y);
    const engine::Size size(std::clamp(inner.width + _margin.left + _margin.right, _minSize.width,
                                       std::max(_minSize.width, _maxSize.width)),
                            std::clamp(inner.height + _margin.top + _margin.bottom, _minSize.height,
                                       std::max(_minSize.height, _maxSize.height)));
    _box = engine::Rect(-_anchor.x * size.width, -_anchor.y * size.height, size.width, size.height);

    back->setContentSize(size);
    const engine::Vec2 anchor = back->getAnchorPoint();
    back->setPosition(_box.origin + engine::Vec2(anchor.x * size.width, anchor.y * size.height));

    // The lines' middle goes to the middle of what the margin leaves.
    const engine::Vec2 middle(_box.minX() + _margin.left + (size.width - _margin.left - _margin.right) / 2,
                              _box.minY() + _margin.bottom + (size.height - _margin.top - _margin.bottom) / 2);
    const engine::Size content = text->getContentSize();
    // The lines need not fill the label's content box, so their own centre is measured from the
    // label's anchor, then scaled before it is taken off the target.
    const engine::Vec2 linesMiddle = lines.center() - engine::Vec2(text->getAnchorPoint().x * content.width,
                                                                   text->getAnchorPoint().y * content.height);
    text->setPosition(middle - engine::Vec2(linesMiddle.x * scale.x, linesMiddle.y * scale.y));
    fitPlate();
    pinChildren();
}

void SpeechBubble::balanceLines(engine::Label& text) {
    // The steps below narrow the label, so its own width is read once, on the first fit; read
    // again, it would be the width left by the last text.
    if (!_wrapWidth) {
        _wrapWidth = text.getDimensions().width;
    }
    // A break put in after a sentence on an earlier fit is taken out again, unless the text has changed since.
    if (_sentenceBreak && text.getString() == _sentenceBreak->shown) {
        text.engine::Label::setString(_sentenceBreak->given);
    }
    _sentenceBreak.reset();
    const float height = text.getDimensions().height;
    text.setDimensions(*_wrapWidth, height);
    const int lineCount = text.getLayout().lineCount;
    if (*_wrapWidth <= 0 || lineCount < 2) {
        return;
    }
    // The narrowest width, to a point, that still holds the text in as many lines.
    float holds = *_wrapWidth;
    // holds is a width that keeps the line count, breaks one taken as too narrow, and each pass
    // halves the gap. From 300 the first try is 150: holds moves there if the count is unchanged,
    // otherwise breaks does.
    float breaks = 0;
    while (holds - breaks > 1) {
        const float middle = (holds + breaks) / 2;
        text.setDimensions(middle, height);
        (text.getLayout().lineCount == lineCount ? holds : breaks) = middle;
    }
    text.setDimensions(holds, height);
    if (lineCount == 2) {
        breakAfterSentence(text, holds);
    }
}

// Two lines read best when the first ends a sentence: if one ends near where the even break falls, the lines break
// there, so long as neither line grows much wider than the even ones.
void SpeechBubble::breakAfterSentence(engine::Label& text, float evenWidth) {
    constexpr float kWiderAtMost = 1.2f;
    const float height = text.getDimensions().height;
    const std::string given = text.getString();
    std::optional<std::string> best;
    float bestWidth = evenWidth * kWiderAtMost;
    // Each candidate is measured on the label itself. With an even width of 100 the limit is 120:
    // a break that gives 115 is kept and lowers the limit to 115, so a later one must be no wider.
    for (std::size_t blank = given.find(' '); blank != std::string::npos; blank = given.find(' ', blank + 1)) {
        const char before = blank > 0 ? given[blank - 1] : ' ';
        if (before != '.' && before != '!' && before != '?' && before != ':' && before != ';') {
            continue;
        }
        std::string broken = given;
        broken[blank] = '\n';
        text.engine::Label::setString(broken);
        text.setDimensions(*_wrapWidth, height);
        const engine::TextLayout& layout = text.getLayout();
        // More than two lines means that a half wrapped by itself at the full width.
        if (layout.lineCount == 2 && layout.lines.size.width <= bestWidth) {
            bestWidth = layout.lines.size.width;
            best = std::move(broken);
        }
    }
    text.engine::Label::setString(best ? *best : given);
    // With a sentence break the full width comes back, because the longer half may exceed the even
    // width and would wrap again there.
    text.setDimensions(best ? *_wrapWidth : evenWidth, height);
    if (best) {
        _sentenceBreak = SentenceBreak{given, *best};
    }
}

void SpeechBubble::fitPlate() {
    auto* name = getChildByPath<engine::Label>("speaker/name");
    engine::Node* plate = getChildByPath("speaker/plate");
    if (!name || !plate || _platePadding <= 0) {
        return;
    }
    if (!_plateWidth) {
        _plateWidth = plate->getContentSize().width;
    }
    const float nameWidth = name->getLayout().lines.size.width * std::abs(name->getScaleX());
    // With a padding of 12, a plate of 80 grows to 124 for a name 100 wide; a name 40 wide needs
    // 64, so the plate returns to 80.
    plate->setContentSize({std::max(*_plateWidth, nameWidth + 2 * _platePadding), plate->getContentSize().height});
}

void SpeechBubble::pinChildren() {
    for (const auto& [key, pin] : getParamCollection()) {
        if (!key.starts_with(kPinPrefix)) {
            continue;
        }
        // The key "pin_tail" looks for "tail"; a pin whose part is not found is skipped.
        if (engine::Node* child = getPart(std::string_view(key).substr(kPinPrefix.size()))) {
            child->setPosition(pinnedPoint(_box, pin));
        }
    }
}
