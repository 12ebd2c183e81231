#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "zb/NodeExt.h"

namespace engine {
class Label;
}

#include <optional>
#include <string>

// A speech bubble as big as what it says: the picture "back" is sized to the lines of the label "text" and a margin
// round them, within a least and a greatest size, and the text is centred in what the margin leaves. Other children
// stay pinned to the picture as it grows: the parameter "pin_" + a child's name gives the point of the picture's box,
// as fractions of its size from its lower left, and "add:" an offset from there ("1x0add:-20x16" is 20 in from the
// right and 16 up from the bottom). The node's origin lies at the point "anchor" of the box.
//
// Text that wraps is wrapped as evenly as it can be in as many lines, so that no word is left alone on the last; a
// text of two lines breaks after a sentence instead, when one ends near the even break. The bubble
// fits itself on entering the scene; fit() does it again after a change of text.
class SpeechBubble final : public engine::Node, public NodeExt {
public:
    ENGINE_CREATE(SpeechBubble)

    bool init() override { return Node::init() && NodeExt::init(); }
    engine::Node* as_node_pointer() override { return this; }
    void onEnter() override;

    // Takes "anchor", "margin" (left,top,right,bottom), "minsize", "maxsize" and "platepadding": the room on each
    // side of the label "speaker/name" that the picture "speaker/plate" behind it keeps, widening for a long name.
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;

    void fit();
    // The box of "back", in this node's space, as the last fit() laid it out.
    const engine::Rect& getBox() const { return _box; }

private:
    struct Margin {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    void balanceLines(engine::Label& text);
    void breakAfterSentence(engine::Label& text, float evenWidth);
    void fitPlate();
    void pinChildren();

    engine::Vec2 _anchor{0.5f, 0.5f};
    Margin _margin;
    engine::Size _minSize;
    engine::Size _maxSize{1e6f, 1e6f};
    engine::Rect _box;
    float _platePadding = 0;
    std::optional<float> _plateWidth; // the plate's own, the least it may be
    std::optional<float> _wrapWidth;  // the text's own, before the lines were evened out
    struct SentenceBreak {
        std::string given, shown;
    };
    std::optional<SentenceBreak> _sentenceBreak; // when fit() broke the text after a sentence
};
