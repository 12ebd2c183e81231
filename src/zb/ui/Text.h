#pragma once

#include "engine/text/Label.h"
#include "zb/NodeExt.h"
#include "zb/ObServer.h"
#include "zb/Strech.h"

#include <optional>
#include <string>

// The game's label. It shows the translation of the text it was last given, follows a change of language, and fits
// itself to its stretch rule after every change of text.
class Text : public engine::Label, public NodeExt {
public:
    ENGINE_CREATE(Text)

    Text();

    bool init() override;
    // Falls back to a system font when the bitmap font is empty or cannot be used.
    bool init(const std::string& bitmapFont, const std::string& text, float maxLineWidth = 0,
              engine::TextHAlignment alignment = engine::TextHAlignment::Left, engine::Vec2 offset = {});

    void setString(const std::string& text) override;
    // For what players write, such as their names: never taken for a key.
    void setVerbatim(const std::string& text);
    // The string key that the text shows, empty for a verbatim one.
    const std::string& getKey() const { return _key; }

    // A language that needs system fonts gets its own in place of these two.
    void setTTFFontName(const std::string& file);
    bool setBMFontFilePath(const std::string& file, engine::Vec2 offset = {}, float size = 0) override;
    const std::string& getTTFFontName() const { return _ttfFont; }
    void setSystemFontName(const std::string& name) override;
    const std::string& getSystemFontName() const override { return _systemFont; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }

    // Where lines wrap, in the parent's space: setScale(x, y) does not change it.
    void setWidth(float width);
    float getWidth() const { return _width; }
    using Label::setScale;
    void setScale(float x, float y) override;

    // Takes effect with the next text, or at fitToStretch().
    void setStretch(const Strech& rule) { _stretch = rule; }
    const Strech& getStretch() const { return _stretch; }
    // Scales the text to its rule, from its text, font and width alone: what it was scaled to before plays no part,
    // so a shrunk text grows again once it has the room. A text that wraps is measured as it wraps at the scale it
    // gets, since a smaller scale gives it longer lines.
    void fitToStretch();

private:
    void onChangeLocalisation();
    void show(const std::string& text);
    void wrapAt(float scale);
    // The scale, without signs, that the rule gives the text when it is laid out at `scale`.
    std::optional<engine::Vec2> ruledScale(engine::Vec2 scale);
    // Whether the text laid out at that scale keeps to its rule with every word on one line, and its last word not
    // alone on a line of its own.
    bool fitsAt(float scale);
    bool switchToForcedSystemFont();

    std::string _key; // empty while the text is verbatim
    Strech _stretch;
    float _width = 0;
    float _wrapScale = 1;
    std::string _ttfFont;
    std::string _systemFont = "Tahoma";
    int _fontSize = 40;
    Subscription _languageChange;
};
