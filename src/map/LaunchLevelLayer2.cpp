/*
 * Fills and runs the popup for one level. init() sets the macros before it loads the layout for
 * the level's mode, and fetch() then fits the loaded nodes to that mode. fetch() runs again on
 * every entry and after a switch between normal and hard, so it first clears away what it added
 * before. The buttons reach the popup by the names in get_callback_by_description().
 */
#include "map/LaunchLevelLayer2.h"

#include "battle/board/GameBoard.h"
#include "battle/board/LevelName.h"
#include "battle/board/LevelParams.h"
#include "engine/actions/Composites.h"
#include "engine/render/Sprite.h"
#include "meta/tutorial/TutorialManager.h"
#include "platform/Leaderboard.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/UIReward.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/XmlLoader.h"

namespace {

constexpr int kStarMacros = 10;
// Lines that a layout may give for a level with prizes and for one without, of which the popup shows the one that
// holds.
constexpr std::string_view kPayingLine = "prizes/paying";
constexpr std::string_view kNoPrizeLine = "prizes/none";

// Normal and hard share the default layout, which is why cb_gamemode() can switch between them
// without loading again.
std::string layoutFor(GameMode mode) {
    switch (mode) {
    case GameMode::Tournament: return "ini/map/levelinfo/layer_tournament.xml";
    case GameMode::Survival: return "ini/map/levelinfo/layer_survival.xml";
    default: return "ini/map/levelinfo/layer.xml";
    }
}

} // namespace

bool LaunchLevelLayer2::init(const LevelDescriptor& level) {
    if (!BlurredLayer::init()) {
        return false;
    }
    _level = level;
    const int stars = UserData::shared().level_getStars(level);
    // All ten are written each time, so none keeps its value from a level opened earlier. With 3
    // stars, star1 to star3 are true and star4 to star10 false.
    for (int k = 1; k <= kStarMacros; ++k) {
        xmlLoader::macros::set("star" + std::to_string(k) + "_visible", toStr(k - 1 < stars));
    }
    xmlLoader::macros::set("levelindex", level.toString(LevelDescriptor::OneBased, '_'));
    // The title names a side road by the level that it leaves, as its flag does.
    xmlLoader::macros::set("levelname", nameLevel(level));
    xmlLoader::macros::set("reward_every_waves", toStr(LevelParams::shared().getRewardEveryWaves()));
    NodeExt::load(layoutFor(level.getMode()));
    fetch();
    setDisapparanceOnBackButton(true);
    runEvent("appearance");
    // The window tells which level it opens too, so that a hint on the way to one flag is done by that flag alone.
    runAction(engine::callAfter(0, [text = TutorialManager::levelText(level)] {
        TutorialManager& tutorials = TutorialManager::shared();
        tutorials.dispatch("level_launch_opened_" + text);
        tutorials.dispatch("level_launch_opened");
    }));
    return true;
}

void LaunchLevelLayer2::onEnter() {
    BlurredLayer::onEnter();
    fetch();
}

void LaunchLevelLayer2::fetch() {
    const GameMode mode = _level.getMode();
    // In tournament and survival neither mode matches, so both sets are hidden. A layout may leave
    // out any of these nodes.
    for (const char* path : {"normal", "caption/normal"}) {
        if (auto* node = NodeExt::getChildByPath(path)) {
            node->setVisible(mode == GameMode::Normal);
        }
    }
    for (const char* path : {"hard", "caption/hard"}) {
        if (auto* node = NodeExt::getChildByPath(path)) {
            node->setVisible(mode == GameMode::Hard);
        }
    }

    auto* holder = NodeExt::getChildByPath<NodeExt>("reward");
    // The list holds plain pointers to children of the holder, so it is emptied as they are
    // removed and none is left dangling.
    for (engine::Node* reward : std::exchange(_rewards, {})) {
        reward->removeFromParent();
    }
    // Without a holder the prize lines also stay as the layout has them.
    if (!holder) {
        return;
    }
    // Hard games list no rewards of their own, and then the popup shows none.
    const LevelParams::LevelReward rewards = LevelParams::shared().getLevelReward(_level);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // An empty entry is skipped but keeps its number: if only rewards 0 and 2 exist, they
        // stand at pos_reward0 and pos_reward2, with a gap between.
        const auto widget = rewards[i] ? UIReward::create(rewards[i].get(), UIReward::Size::Small, false) : nullptr;
        if (!widget) {
            continue;
        }
        widget->setPosition(
            strTo<engine::Vec2>(holder->getParamCollection().get("pos_reward" + std::to_string(i), "")));
        holder->as_node_pointer()->addChild(widget);
        _rewards.push_back(widget);
    }
    // Goes by the widgets that were made, not the rewards listed, so a reward that could not be
    // shown does not count as a prize.
    for (const auto& [path, shown] :
         {std::pair{kPayingLine, !_rewards.empty()}, std::pair{kNoPrizeLine, _rewards.empty()}}) {
        if (engine::Node* line = NodeExt::getChildByPath(path)) {
            line->setVisible(shown);
        }
    }
}

void LaunchLevelLayer2::cb_gamemode(bool hard) {
    // Changes the stored level itself, so getLevel() and the leaderboard button use the new mode
    // from here on.
    _level.setMode(hard ? GameMode::Hard : GameMode::Normal);
    fetch();
}

MenuCallback LaunchLevelLayer2::get_callback_by_description(const std::string& description) {
    if (description == "normal" || description == "hard") {
        return [this, hard = description == "hard"](engine::Ref*) { cb_gamemode(hard); };
    }
    if (description == "close") {
        return [this](engine::Ref*) { disappearance(); };
    }
    if (description == "leaderboards_level") {
        return [this](engine::Ref*) { Leaderboard::shared().openLevel(static_cast<int>(_level.getPrimaryIndex())); };
    }
    if (description == "leaderboards_total") {
        return [](engine::Ref*) { Leaderboard::shared().openGLobal(); };
    }
    // Any other name is left to the base class.
    return BlurredLayer::get_callback_by_description(description);
}

void LaunchLevelLayer2::disappearance() {
    runEvent("disappearance");
}

// A "background" element goes before the "bg" image; with neither, or if the chosen one gives no
// node, the result is null.
IntrusivePtr<engine::Node> LaunchLevelLayer2::buildLevelPreview() {
    const xmlLoader::Document document = xmlLoader::loadDoc(GameBoard::getPathToLevel(_level));
    // An empty pugi node gives empty children and attributes, so a level that did not load needs
    // no checks of its own below.
    const pugi::xml_node root = document ? document->first_child() : pugi::xml_node();
    const pugi::xml_node background = root.child("background");
    const std::string image = root.attribute("bg").as_string();
    IntrusivePtr<engine::Node> preview;
    if (background) {
        preview = xmlLoader::load_node(background);
    } else if (!image.empty()) {
        const auto sprite = ImageManager::sprite(image);
        if (sprite) {
            sprite->setAnchorPoint({0, 0});
            preview = sprite;
        }
    }
    if (!preview) {
        return nullptr;
    }
    const std::string path = getParamCollection().get("pathto_preview", "");
    // With no path, or none that leads to a node, the preview is returned without a parent and the
    // caller has to hang it.
    if (auto* target = path.empty() ? nullptr : NodeExt::getChildByPath(path)) {
        target->addChild(preview);
    }
    const engine::Vec2 scale = strTo<engine::Vec2>(getParamCollection().get("scale_preview", ""));
    preview->setScale(scale.x, scale.y);
    // Lets a fade of the preview reach the nodes inside it.
    preview->setCascadeOpacityEnabled(true);
    return preview;
}
