#pragma once

#include "engine/text/Label.h"
#include "zb/NodeExt.h"
#include "zb/ObServer.h"
#include "zb/Strech.h"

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
    using Label::setScale;
    void setScale(float x, float y) override;

    // Takes effect with the next text.
    void setStretch(const Strech& rule) { _stretch = rule; }
    const Strech& getStretch() const { return _stretch; }

private:
    void onChangeLocalisation();
    void show(const std::string& text);
    void refit();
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
