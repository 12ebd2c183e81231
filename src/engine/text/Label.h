#pragma once

#include "engine/scene/Node.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextInterface.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class BitmapFont;
class OutlineFont;
class TextPainter;

// What is drawn behind a text's letters, from the back: shadow, glow, outline. Lengths are in the label's points.
// None of it counts towards the label's size. A bitmap font has only the shadow, and that unblurred.
struct TextEffects {
    static constexpr Color4B kNone{0, 0, 0, 0};

    Color4B shadowColor = kNone;
    Vec2 shadowOffset;
    float shadowBlur = 0;
    Color4B glowColor = kNone;
    Color4B outlineColor = kNone;
    float outlineWidth = 0;

    bool operator==(const TextEffects&) const = default;
};

// A UTF-8 text in an outline (TTF), bitmap or system font; the last font set is the one in use. The anchor starts
// in the middle, and the content size follows every change at once.
//
// Outline fonts are rasterised at the size they have on the screen, so a label may be scaled freely. The label's
// colour tints the letters only; a colour cascading from the parent tints the effects too.
class Label : public Node, public TextInterface {
public:
    ENGINE_CREATE(Label)
    // These two give null when the font cannot be loaded.
    static IntrusivePtr<Label> createWithTTF(const std::string& text, const std::string& file, float size);
    static IntrusivePtr<Label> createWithBMFont(const std::string& text, const std::string& file);
    static IntrusivePtr<Label> createWithSystemFont(const std::string& text, const std::string& name, float size);

    Label();
    ~Label() override;

    // An equal text costs nothing.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _text; }

    // A font that cannot be loaded gives false and changes nothing.
    bool setTTFFont(const std::string& file, float size);
    // `offset` is where the font's picture begins in its texture; size 0 is the size the font was made at.
    virtual bool setBMFontFilePath(const std::string& file, Vec2 offset = {}, float size = 0);
    const std::string& getBMFontFilePath() const { return _bitmapFontFile; } // empty while another font is in use
    // Every name stands for the same bundled font.
    virtual void setSystemFontName(const std::string& name);
    virtual const std::string& getSystemFontName() const { return _systemFontName; }
    // Takes effect whenever the system font is in use.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }
    // Takes the name for a ".ttf" file, a ".fnt" file or else a system font.
    void setFont(const std::string& name, float size);

    // The box that the text wraps and is aligned in. A side of 0 follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return {_format.width, _format.height}; }
    // Wraps like a box of that width, but the label is only as wide as its longest line.
    void setMaxLineWidth(float width);
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setLineSpacing(float spacing);
    void setOverflow(TextOverflow overflow);
    const TextFormat& getFormat() const { return _format; }
    const TextLayout& getLayout() const { return _layout; }

    // Multiplied with the node's colour.
    void setTextColor(Color4B color) { _textColor = color; }
    Color4B getTextColor() const { return _textColor; }

    void enableShadow(Color4B color = {0, 0, 0, 255}, Vec2 offset = {2, -2}, float blurRadius = 0);
    void disableShadow() { _effects.shadowColor = TextEffects::kNone; }
    void enableOutline(Color4B color, float width = 1);
    void disableOutline() { enableOutline(TextEffects::kNone, 0); }
    void enableGlow(Color4B color) { _effects.glowColor = color; }
    void disableGlow() { _effects.glowColor = TextEffects::kNone; }
    const TextEffects& getEffects() const { return _effects; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    template <typename T>
    void changeFormat(T TextFormat::*field, T value);
    void useOutlineFont(const OutlineFont* font, float size);
    const OutlineFont& getOutlineFont() const;
    void layOut();

    std::string _text;
    TextFormat _format;
    TextEffects _effects;
    Color4B _textColor{255, 255, 255, 255};
    TextLayout _layout;

    const OutlineFont* _outlineFont = nullptr; // with neither font set, the system font is in use
    const BitmapFont* _bitmapFont = nullptr;
    std::string _bitmapFontFile;
    Vec2 _bitmapOffset;
    std::string _systemFontName;
    float _systemFontSize = TextFormat{}.fontSize;

    std::unique_ptr<TextPainter> _painter; // made at the first draw
};

} // namespace engine
