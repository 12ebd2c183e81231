/*
 * Builds the gallery as one tree of nodes: a background, a grid of titled panels, and in each
 * panel a stage that one function fills. The resource paths and the sheet frames have to be set up
 * first, because the exhibits look up their pictures by names such as "icons::sword.png". The
 * exhibits add their pieces through one helper that throws when a piece is null, so a broken file
 * stops the build of the gallery instead of leaving a gap. Animations are only started here; they
 * move when the director is stepped.
 */
#include "Gallery.h"

#include "engine/actions/Actions.h"
#include "engine/base/Files.h"
#include "engine/editor/EditorScenes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/skeletal/SkeletonNode.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

// Each exhibit has 300x190 points.
constexpr Size kPanelSize{334, 250};
// The margins centre the exhibit across, 17 + 300 + 17 = 334, and leave 250 - 20 - 190 = 40 points
// above it for the title.
constexpr Vec2 kExhibitCorner{17, 20};
constexpr int kColumns = 4;

constexpr const char* kDisplayFont = "fonts/display.ttf";
constexpr Color3B kInk{29, 34, 51};
constexpr Color3B kOrange{255, 132, 25};
constexpr Color3B kTeal{95, 224, 210};

// Adds the node and hands back a plain pointer for further settings. The pointer does not own the
// node: when the caller passes a temporary handle, only the parent keeps the node alive
// afterwards.
template <typename T>
T* put(Node& parent, const IntrusivePtr<T>& node, Vec2 position) {
    if (!node) {
        throw std::runtime_error("a piece of the gallery did not load");
    }
    node->setPosition(position);
    parent.addChild(node);
    return node.get();
}

// Gives the path of a loose picture file, whereas the "icons::" and "ui::" names refer to frames
// of a sheet.
std::string kit(const std::string& name) {
    return "images/ui/" + name + ".png";
}

// Works only after makeGallery has added the frames of the sheet "icons".
IntrusivePtr<Sprite> icon(const std::string& name) {
    return Sprite::create("icons::" + name + ".png");
}

// The centre of 72x36 points at (28, 26) takes up the stretching, so the corners keep their shape
// at both sizes used here.
IntrusivePtr<Sprite> slicedPanel(const std::string& name, Size size) {
    auto panel = Sprite::create(kit(name));
    panel->setCenterRect({28, 26, 72, 36});
    panel->setContentSize(size);
    return panel;
}

// Puts the three sources of glyphs side by side: a font file, a system font and a bitmap font. The
// accented and Cyrillic words need glyphs beyond ASCII.
void showFonts(Node& stage) {
    put(stage, Label::createWithTTF("AVATAR To. Wavy", kDisplayFont, 32), {150, 170});
    put(stage, Label::createWithTTF("Größe, façade, Победа", kDisplayFont, 22), {150, 136})->setColor(kTeal);
    auto* wrapped = put(
        stage, Label::createWithSystemFont("Tin towers fire at the first raider in range, and reload.", "Arial", 18),
        {150, 96});
    // A width of 240 breaks the sentence into lines that stay within the 300 points of the
    // exhibit.
    wrapped->setDimensions(240, 0);
    wrapped->setHorizontalAlignment(TextHAlignment::Center);
    put(stage, Label::createWithSystemFont("Twelve points: illegible? Hardly. 1,234.50", "Arial", 12), {150, 60});
    put(stage, Label::createWithBMFont("0123456789", "digits.fnt"), {150, 24})->enableShadow();
}

void showTextEffects(Node& stage) {
    const auto word = [&](const char* text, float size, Vec2 position) {
        return put(stage, Label::createWithTTF(text, kDisplayFont, size), position);
    };
    word("Outline", 34, {75, 165})->enableOutline(kOrange, 3);
    word("Shadow", 34, {225, 165})->enableShadow(kBlack, {3, -3}, 3);
    word("Glow", 34, {60, 115})->enableGlow(kTeal);
    auto* thick = word("Geese 80%", 22, {210, 115});
    thick->setColor(kInk);
    thick->enableOutline(kWhite, 7);

    // At a scale of 5.7 the 10-point word fills the room of a 57-point one, and its outline of 0.6
    // grows to about 3.4, which shows whether enlarged text stays sharp.
    auto* stretched = word("Scaled", 10, {100, 45});
    stretched->setScale(5.7f);
    stretched->setColor({255, 216, 58});
    stretched->enableOutline(kInk, 0.6f);
    stretched->enableShadow({0, 0, 0, 120}, {0, -1});
    auto* turned = word("Turned", 24, {252, 45});
    turned->setRotation(-25);
    turned->enableOutline(kInk, 2);
}

void showSprites(Node& stage) {
    // A full turn ends at the angle where it began, so the repetition has no visible jump.
    put(stage, icon("sword"), {45, 145})->runAction(make<RepeatForever>(make<RotateBy>(2.f, 360.f)));
    put(stage, icon("flag"), {120, 145})->setFlippedX(true);
    put(stage, icon("shield"), {190, 145})->setOpacity(110);
    put(stage, icon("fire"), {260, 145})->setBlendFunc(BlendFunc::kAdditive);
    put(stage, slicedPanel("panel_teal", {190, 80}), {97, 48});
    auto* skewed = put(stage, icon("gear"), {250, 48});
    skewed->setSkew({20, 0});
    skewed->setColor(kOrange);
}

void showTimers(Node& stage) {
    for (const bool reversed : {false, true}) {
        const Vec2 position(reversed ? 210 : 90, 130);
        // A dark copy lies beneath each sweep, so the part that is not yet filled can still be
        // seen.
        put(stage, icon("clock"), position)->setColor(kInk);
        auto* sweep = put(stage, ProgressTimer::create(icon("clock")), position);
        sweep->setReverseDirection(reversed);
        // The fill takes 1.5 s, so a picture taken after one second catches it about two thirds of
        // the way.
        sweep->runAction(make<ProgressTo>(1.5f, 100.f));
    }
    put(stage, Sprite::create(kit("bar_back")), {150, 40});
    auto* bar = put(stage, ProgressTimer::create(Sprite::create(kit("bar_green"))), {150, 40});
    bar->setType(ProgressTimer::Type::Bar);
    // The bar starts from its left end, and the change rate of (1, 0) lets it grow in width but
    // not in height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->runAction(make<ProgressTo>(1.5f, 100.f));
}

void showClipping(Node& stage) {
    const auto star = icon("large/star");
    // Dividing by the picture's own width makes the star 150 points wide whatever the size of its
    // file.
    star->setScale(150 / star->getContentSize().width);
    auto* masked = put(stage, ClippingNode::create(star), {76, 100});
    masked->setAlphaThreshold(0.5f);
    // Eight pairs of stripes, each 10 points high, fill a square from -80 to 80 in both
    // directions, which is wider than the star. The colour therefore ends at the star's edge and
    // not at a stripe's.
    for (float y = -80; y < 80; y += 20) {
        put(*masked, LayerColor::create(kOrange, Size(160, 10)), {-80, y});
        put(*masked, LayerColor::create(kWhite, Size(160, 10)), {-80, y + 10});
    }

    Node* parent = &stage;
    // The second window becomes a child of the first, so two clips apply at once. Both are 120
    // points wide and the inner one starts at (40, 40), so only 80x80 points of it remain visible.
    // The 500-point layers overfill both windows on purpose of showing the cut.
    for (const Color3B color : {kTeal, kOrange}) {
        auto* window = put(*parent, ui::Layout::create(), parent == &stage ? Vec2(170, 40) : Vec2(40, 40));
        window->setContentSize({120, 120});
        window->setClippingEnabled(true);
        put(*window, LayerColor::create(color, Size(500, 500)), {-200, -200});
        parent = window;
    }
    put(*parent, icon("skull"), {25, 60});
}

void showRenderTextureAndShaders(Node& stage) {
    auto* canvas = put(stage, RenderTexture::create(280, 90), {150, 145});
    // Drawing between the begin and end calls goes into the canvas through this renderer. The
    // sprites and the label are visited directly and never join the tree, so they are painted once
    // and not again in later frames.
    Renderer& painter = canvas->beginWithClear({0.05f, 0.1f, 0.15f, 0.8f});
    // The first and last coins sit on the canvas's side edges, at x = 0 and x = 280, where the
    // texture cuts them.
    for (float x = 0; x <= 280; x += 40) {
        icon("small/gold")->visit(painter, Affine::translation({x, 70}));
    }
    Label::createWithTTF("Painted once", kDisplayFont, 30)->visit(painter, Affine::translation({140, 24}));
    canvas->end();

    // The same picture is shown with the default, the grayscale and a loaded program, so a
    // difference between the three comes from the shader.
    put(stage, icon("chest"), {50, 46})->setShaderProgram(shaders().getDefault());
    put(stage, icon("chest"), {150, 46})->setShaderProgram(shaders().getGrayscale());
    const auto ripple = ShaderProgram::fromFiles("ripple.vsh", "ripple.fsh");
    put(stage, icon("chest"), {250, 46})->setShaderProgram(ripple);
}

void showShapes(Node& stage) {
    const Color4F teal = Color4F::fromBytes(kTeal);
    const Color4F orange = Color4F::fromBytes(kOrange);
    // One node at the stage's origin holds all the shapes, so the coordinates below are those of
    // the exhibit.
    auto* shapes = put(stage, DrawNode::create(), {0, 0});
    shapes->drawSolidCircle({70, 140}, 60, 48, {1, 1, 1, 0.25f}, {1, 0.5f});
    shapes->drawCircle({70, 140}, 60, 48, teal, {1, 0.5f});
    shapes->drawDot({70, 140}, 6, orange);
    shapes->drawSolidRect({160, 115, 50, 50}, orange);
    shapes->drawRect({230, 115, 50, 50}, teal);
    shapes->drawSegment({20, 20}, {70, 80}, 8, {1, 1, 1, 0.6f});
    const Vec2 zigzag[] = {{95, 20}, {115, 80}, {140, 30}, {165, 80}, {185, 60}};
    shapes->drawPolyline(zigzag, false, orange);
    const Vec2 house[] = {{215, 15}, {280, 15}, {285, 60}, {248, 90}, {210, 60}};
    shapes->drawPolygon(house, teal, 3, {1, 1, 1, 1});
}

void showParticles(Node& stage) {
    put(stage, ParticleSystem::create("fountain.plist"), {150, 50});
}

void showSkeletons(Node& stage) {
    // Both figures share one loaded rig. The second is mirrored and shows its bones and slots, so
    // the debug lines can be compared with a flipped figure.
    const auto rig = Rig::load("arm.json", SkeletonAtlas::load("arm.atlas"));
    for (const bool debugged : {false, true}) {
        auto* figure = put(stage, SkeletonNode::create(rig), {debugged ? 225.f : 75.f, 25});
        figure->setFlippedX(debugged);
        figure->setDebugBones(debugged);
        figure->setDebugSlots(debugged);
        figure->play(0, "wave", true);
    }
}

void showEditorScene(Node& stage) {
    // The file is read twice, once for its animations and once for its nodes; running the timeline
    // on the loaded root joins the two. The local handle ends with this function, so the running
    // action has to keep the timeline alive.
    const auto timeline = editorScenes().loadTimeline("prize.xml");
    put(stage, editorScenes().loadNode("prize.xml"), {0, 0})->runAction(timeline);
    timeline->play("rock", true);
}

void showControls(Node& stage) {
    for (const bool enabled : {true, false}) {
        auto* button = put(stage, ui::Button::create(kit("button_teal_normal")), {enabled ? 75.f : 225.f, 156});
        button->setCapInsets({30, 30, 160, 10});
        button->setContentSize({140, 66});
        button->setTitleFontName(kDisplayFont);
        button->setTitleFontSize(24);
        button->setTitleText(enabled ? "Button" : "Disabled");
        button->getTitleLabel()->enableOutline(kInk, 2);
        // The title is centred across the 140-point button and sits 5 points above the middle of
        // its 66-point height.
        button->getTitleLabel()->setPosition(70, 38);
        button->setEnabled(enabled);
    }

    auto* slider = put(stage, ui::Slider::create(), {150, 92});
    slider->loadBarTexture(kit("slider_back"));
    slider->loadProgressBarTexture(kit("slider_fill"));
    slider->loadBallTextureNormal("ui::slider_knob_normal.png");
    slider->setCapInsets({14, 12, 252, 2});
    slider->setContentSize({250, 26});
    slider->setPercent(60);

    auto* box = put(stage, ui::EditBox::create(Size(190, 52), kit("text_field")), {100, 30});
    box->setFontSize(24);
    box->setFontColor(kInk);
    box->setString("Typing");
    // Starts text input, so the box is shown as it looks while someone types.
    box->getLabel()->attachWithIME();
    auto* field = put(stage, ui::TextField::create(), {250, 30});
    field->setPlaceHolder("Your name");
    field->setPlaceHolderColor({170, 185, 194});
}

void showLists(Node& stage) {
    auto* list = put(stage, ui::ScrollView::create(), {0, 5});
    list->setContentSize({185, 180});
    // Six rows of 50 points fill the inner 300 exactly, and the window of 180 leaves 120 to
    // scroll. The bar is kept from hiding itself so that a still picture includes it.
    list->setInnerContainerSize({185, 300});
    list->setLayoutType(ui::Layout::Type::Vertical);
    list->setScrollBarAutoHideEnabled(false);
    list->setScrollBarColor(kWhite);
    for (const std::string name : {"gold", "fuel", "key", "ticket", "star", "life"}) {
        // The position is left at zero because the list's vertical layout places the rows, as each
        // row's own layout places its picture and text.
        auto* row = put(*list, ui::Layout::create(), {});
        row->setLayoutType(ui::Layout::Type::Horizontal);
        row->setContentSize({170, 50});
        put(*row, ui::ImageView::create("icons::small/" + name + ".png"), {});
        put(*row, ui::Text::create(" 25 " + name, kDisplayFont, 24.f), {});
    }

    auto* menu = put(stage, Menu::create(), {0, 0});
    put(*menu, MenuItemImage::create("icons::settings.png", "", "", nullptr), {245, 140});
    for (const bool enabled : {true, false}) {
        const auto label = Label::createWithSystemFont(enabled ? "Enabled" : "Disabled", "Arial", 24);
        put(*menu, MenuItemLabel::create(label, nullptr), {245, enabled ? 66.f : 30.f})->setEnabled(enabled);
    }
}

} // namespace

IntrusivePtr<Node> makeGallery() {
    files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
    files().addSearchPath(TINWALL_SOURCE_DIR "/tests/fixtures/gallery");
    // Adds each frame under its sheet's name, so a frame "sword.png" of "icons" is found as
    // "icons::sword.png". This has to come before the exhibits are built.
    for (const std::string sheet : {"icons", "ui"}) {
        for (const auto& [name, frame] : readSpriteSheet("images/ui/" + sheet + ".plist")) {
            spriteFrames().add(sheet + "::" + name, frame);
        }
    }

    // The order decides the place in the grid, row by row from the top left. The title also
    // becomes the panel's name.
    const std::pair<const char*, void (*)(Node&)> subjects[] = {
        {"Fonts", showFonts},
        {"Text effects", showTextEffects},
        {"Sprites, nine-slice", showSprites},
        {"Progress timers", showTimers},
        {"Stencil, scissors", showClipping},
        {"Render texture, shaders", showRenderTextureAndShaders},
        {"Shapes", showShapes},
        {"Particles", showParticles},
        {"Skeletons", showSkeletons},
        {"Editor scene", showEditorScene},
        {"Controls", showControls},
        {"Lists, menus", showLists},
    };
    const auto gallery = LayerColor::create(kInk);
    for (int index = 0; const auto& [title, show] : subjects) {
        // Panels stand 338 apart across and 253 down, which leaves gaps of 4 and 3 points. Index 5
        // falls in column 1 of row 1, at (176 + 338, 637 - 253) = (514, 384).
        const Vec2 center(176 + 338 * (index % kColumns), 637 - 253 * (index / kColumns));
        Node* panel = put(*gallery, slicedPanel("panel_dark", kPanelSize), center);
        panel->setName(title);
        put(*panel, Label::createWithSystemFont(title, "Arial", 18), {kPanelSize.width / 2, 225})->setColor(kTeal);
        Node* stage = put(*panel, Node::create(), kExhibitCorner);
        stage->setName("exhibit");
        show(*stage);
        ++index;
    }
    return gallery;
}
