#include "battle/scene/GamePauseLayer.h"

#include "battle/board/LevelName.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/OpponentViewPlacer.h"
#include "battle/scene/RestartShortage.h"
#include "engine/scene/Director.h"
#include "map/settings/SettingOptions.h"
#include "playerdata/UserData.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The least room between the window, as drawn, and the screen's edge.
constexpr float kScreenMargin = 8;
// The places tried for the window, along each side of the screen.
constexpr int kPlacesAlong = 9;
// A gate hidden, and the raiders that reach it, count for this much more than the rest of the field.
constexpr float kGateWeight = 8;
// The small view of the rival's field, with its name plate: the window keeps off it where it can, for where it lies
// over part of it the two frames cross, and the view is watched as the field is.
constexpr float kOpponentViewWeight = 8;
// A card of the hand that the window covers in part reads as cut by it; one that it covers whole does not show.
constexpr float kCutCardWeight = 1;

// The box of a node on the screen, in the given node's own points.
engine::Rect boxIn(const engine::Node& parent, const engine::Node& part) {
    return parent.getWorldToNodeTransform().apply(
        part.getNodeToWorldTransform().apply(engine::Rect({}, part.getContentSize())));
}

// The box, in the window's parent, of its frame and of what stands out of it: the title's plate and the close button,
// where they are shown.
std::optional<engine::Rect> drawnBox(const engine::Node& window) {
    const engine::Node* frame = window.getChildByName("frame");
    if (!frame || !window.getParent()) {
        return std::nullopt;
    }
    const engine::Node& parent = *window.getParent();
    const auto boxOf = [&parent](const engine::Node& part) { return boxIn(parent, part); };
    engine::Rect box = boxOf(*frame);
    using Path = std::vector<std::string_view>;
    for (const Path& path : {Path{"title", "plate"}, Path{"corner", "menu", "close"}}) {
        // A part is drawn only where it and every group that holds it are shown.
        const engine::Node* part = &window;
        for (const std::string_view name : path) {
            part = part && part->isVisible() ? part->getChildByName(name) : nullptr;
        }
        if (part && part->isVisible()) {
            box = box.unite(boxOf(*part));
        }
    }
    return box;
}

// How much the box cuts the boxes that it lies over in part, at its sides: the cards stand on the screen's bottom
// edge, as the window does. A card that it covers but for a sliver counts by that sliver, one that it halves by half.
float cutOf(const engine::Rect& box, const std::vector<engine::Rect>& parts) {
    float cut = 0;
    for (const engine::Rect& part : parts) {
        if (!box.intersects(part)) {
            continue;
        }
        const engine::Rect overlap = box.intersection(part);
        cut += std::min(overlap.size.width, part.size.width - overlap.size.width) * overlap.size.height;
    }
    return cut;
}

// The box, in the window's parent, of the small view of the rival's field with its frame and name plate.
std::optional<engine::Rect> opponentViewBox(const GameLayer* view, const engine::Node& window) {
    const engine::Node* frame = view && view->isVisible() ? view->getChildByName("border") : nullptr;
    if (!frame || !window.getParent()) {
        return std::nullopt;
    }
    const engine::Node& parent = *window.getParent();
    const auto boxOf = [&parent](const engine::Node& part) { return boxIn(parent, part); };
    engine::Rect box = boxOf(*frame);
    const engine::Node* nameplate = view->getChildByName("nameplate");
    if (const engine::Node* plate = nameplate && nameplate->isVisible() ? nameplate->getChildByName("plate") : nullptr;
        plate && plate->isVisible()) {
        box = box.unite(boxOf(*plate));
    }
    return box;
}

} // namespace

bool GamePauseLayer::init(GameScene* scene, const std::string& file) {
    if (!scene || !BlurredLayer::init()) {
        return false;
    }
    _scene = scene;
    setDisapparanceOnBackButton(true);

    const bool isDuel = scene->getGameMode() == GameMode::Multiplayer;
    xmlLoader::macros::set("levelname", nameLevel(scene->getLevel()));
    xmlLoader::macros::set("multiplayer", toStr(isDuel));
    xmlLoader::macros::set("not_multiplayer", toStr(!isDuel));
    load(file);

    if (scene->getGameMode() == GameMode::Tournament) {
        if (auto* title = getPartByParam<Text>("path_title_tournament")) {
            title->setString("tournament_title");
        }
    }
    _audio = {.music = findChannel("music"), .sound = findChannel("sound")};
    checkAudio();
    checkFullscreen();
    if (strTo<bool>(getParamCollection().get("clear_of_field", "no"))) {
        standClearOfField();
    }
    return true;
}

// A battle that goes on under the window, as a duel's does, is still watched through it: the window stands where it
// hides the least of the player's road, gate, places and towers and of the view of his rival's field, below the score
// bar, and cuts none of the cards of his hand, and of places that hide as little the one nearest the middle. It is
// measured as drawn: smaller, as on a narrow screen, and with its title's plate and its close button where they stand
// out of its frame, or without them where it has none.
void GamePauseLayer::standClearOfField() {
    engine::Node* window = getChildByName("window");
    const GameLayer* own = _scene->getGameLayer();
    const std::optional<engine::Rect> drawn = window ? drawnBox(*window) : std::nullopt;
    if (!drawn || !own) {
        return;
    }
    const engine::Size screen = engine::director().getDesignSize();
    const engine::Size size = drawn->size;
    // Of the box, where the window's origin lies.
    const engine::Vec2 origin = window->getPosition() - drawn->origin;
    const engine::Vec2 least(kScreenMargin + origin.x, kScreenMargin + origin.y);
    const engine::Vec2 most(screen.width - kScreenMargin - size.width + origin.x,
                            screen.height - own->getScoreBarHeight() - kScreenMargin - size.height + origin.y);
    if (most.x < least.x || most.y < least.y) {
        return;
    }
    const std::vector<engine::Rect> ground = OpponentViewPlacer::ownGround(*own);
    const std::vector<engine::Rect> gates = OpponentViewPlacer::ownGates(*own);
    const std::vector<engine::Rect> hand = OpponentViewPlacer::ownHand(*own);
    std::vector<engine::Rect> opponentView;
    if (const std::optional<engine::Rect> view = opponentViewBox(_scene->getOpponentLayer(), *window)) {
        opponentView.push_back(*view);
    }
    const engine::Vec2 middle(screen.width / 2, screen.height / 2);
    engine::Vec2 best = window->getPosition();
    float bestCover = std::numeric_limits<float>::max();
    float bestDistance = 0;
    for (int column = 0; column < kPlacesAlong; ++column) {
        for (int row = 0; row < kPlacesAlong; ++row) {
            const float across = static_cast<float>(column) / (kPlacesAlong - 1);
            const float up = static_cast<float>(row) / (kPlacesAlong - 1);
            const engine::Vec2 at(least.x + (most.x - least.x) * across, least.y + (most.y - least.y) * up);
            const engine::Rect box(at - origin, size);
            const float cover = OpponentViewPlacer::coverOf(box, ground) +
                                kGateWeight * OpponentViewPlacer::coverOf(box, gates) +
                                kOpponentViewWeight * OpponentViewPlacer::coverOf(box, opponentView) +
                                kCutCardWeight * cutOf(box, hand);
            const engine::Vec2 centre(box.minX() + size.width / 2, box.minY() + size.height / 2);
            const float distance = centre.distanceSquared(middle);
            constexpr float kSameCover = 1;
            if (cover < bestCover - kSameCover ||
                (std::abs(cover - bestCover) <= kSameCover && distance < bestDistance)) {
                best = at;
                bestCover = cover;
                bestDistance = distance;
            }
        }
    }
    window->setPosition(best);
}

std::string GamePauseLayer::getOptionPath(const std::string& name) {
    return getParamCollection().get("options_parent") + name;
}

AudioControls::Channel GamePauseLayer::findChannel(const std::string& name) {
    const std::string path = getOptionPath(name);
    return {getChildByPath(path + "_on"), getChildByPath(path + "_off"), getChildByPath<zbSlider>(path + "_volume")};
}

void GamePauseLayer::checkFullscreen() {
    if (auto* item = getChildByPath<zbMenuItem>(getOptionPath("fullscreen"))) {
        const bool isOn = UserData::shared().get<bool>(SettingOptions::fullscreenConfigKey, true);
        item->setImageNormal(item->getParamCollection().get(isOn ? "on" : "off"));
    }
}

MenuCallback GamePauseLayer::get_callback_by_description(const std::string& description) {
    using Press = void (GamePauseLayer::*)();
    static const std::map<std::string_view, Press> kButtons{
        {"close", &GamePauseLayer::cb_play},      {"restart", &GamePauseLayer::cb_restart},
        {"quit", &GamePauseLayer::cb_exit},       {"quit_game", &GamePauseLayer::cb_quitGame},
        {"options", &GamePauseLayer::cb_options}, {"controls", &GamePauseLayer::cb_controls},
    };
    if (const auto button = kButtons.find(description); button != kButtons.end()) {
        return [this, press = button->second](engine::Ref*) { (this->*press)(); };
    }
    if (MenuCallback callback = findAudioCallback(this, description)) {
        return callback;
    }
    return BlurredLayer::get_callback_by_description(description);
}

void GamePauseLayer::cb_play() {
    disappearance();
}

void GamePauseLayer::cb_restart() {
    ask("ini/gamescene/dialog_restart.xml", [this] { cb_restartAnswer(); });
}

void GamePauseLayer::cb_exit() {
    // The layout may name its own question: a duel left before its end counts as lost, where a level left only earns
    // nothing.
    ask(getParamCollection().get("quit_question", "ini/gamescene/dialog_exit.xml"), [this] { cb_exitAnswer(); });
}

void GamePauseLayer::cb_exitAnswer() {
    if (_scene->concedeDuel()) {
        disappearance();
    } else {
        _scene->closeLevel();
    }
}

// Ending the game loses the battle as leaving it does, so it asks first. The save reaches the disk as the application
// shuts down.
void GamePauseLayer::cb_quitGame() {
    ask("ini/gamescene/dialog_quit_game.xml", [] { engine::director().quit(); });
}

// Those screens belong to the world map's settings.
void GamePauseLayer::cb_options() {}
void GamePauseLayer::cb_controls() {}

void GamePauseLayer::checkAudio() {
    _audio.checkAudio();
}

bool GamePauseLayer::setProperty(const std::string& name, const std::string& value) {
    if (name != "usedialog") {
        return BlurredLayer::setProperty(name, value);
    }
    _useDialog = readUseDialog(value);
    return true;
}

void GamePauseLayer::disappearance() {
    if (!std::exchange(_isClosing, true)) {
        _scene->resumeGame();
        BlurredLayer::disappearance();
    }
}

void GamePauseLayer::onNotEnought(kScore /*kind*/) {
    offerGoldForRestart(*_scene, _useDialog);
}

void GamePauseLayer::ask(const std::string& file, std::function<void()> onYes) {
    // The buttons are still there while the window fades.
    if (_isClosing) {
        return;
    }
    auto onAnswer = [weakSelf = engine::WeakPtr(this), onYes = std::move(onYes)](bool yes) {
        // Held across the answer, since a restart takes this layer off the scene.
        if (const auto self = weakSelf.lock(); self && yes) {
            onYes();
        }
    };
    _scene->pushLayer(DialogLayer::create(file, std::move(onAnswer)));
}

void GamePauseLayer::cb_restartAnswer() {
    _scene->tryRestartLevel(this);
}
