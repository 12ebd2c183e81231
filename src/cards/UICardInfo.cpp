#include "cards/UICardInfo.h"

#include "battle/scene/LoadLevelScene.h"
#include "battle/units/UnitInfo.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardEffects.h"
#include "cards/CardsController.h"
#include "engine/base/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

namespace {

// A duration carries its unit on the number, as a share carries its percent, so that no name needs to say it.
std::string withUnit(const std::string& name, const std::string& figure) {
    return name == "lifetime" ? formatText(Language::shared().string("parameter_lifetime_value"), figure) : figure;
}

constexpr std::size_t kSkillPrefixLength = std::string_view("skill_").size();
// The row that tells a hero card from the heroes of the hero room, and the picture of its explanation.
const std::string kHeroCardTopic = "hero_card";
const std::string kHeroCardPicture = "icons::small/hand.png";
// Less room than this under the rows shows no picture of the card, which would be too small to tell what it shows.
constexpr float kLeastPortraitRoom = 150;
// Kept clear around the picture, and the largest that it grows, in points.
constexpr float kPortraitMargin = 20;
constexpr float kLargestPortrait = 220;
constexpr int kLastRarity = 3;
// The square frame of the card's rarity laid over its picture, as the hero room and the battle frame portraits: it
// spans this many times the picture's side, its rim overlapping the picture's edges.
constexpr float kPortraitFrameSpan = 112.f / 92.f;

// What a tower hits, as a topic of the card details: raiders on the ground, flyers, or both.
std::string targetsTopic(UnitLayer targets) {
    const int mask = static_cast<int>(targets);
    const bool air = (mask & static_cast<int>(UnitLayer::Sky)) != 0;
    const bool ground = (mask & (static_cast<int>(UnitLayer::Earth) | static_cast<int>(UnitLayer::Sea))) != 0;
    return air && ground ? "targets_both" : air ? "targets_air" : "targets_ground";
}

void loadUnitSheets(const std::string& name) {
    if (LoadLevelScene* loading = LoadLevelScene::getInstance()) {
        loading->loadInGameResources(name);
    }
    // Away from a battle there is no loading scene to ask.
    if (const std::string sheet = "images/units/" + name + ".plist"; engine::files().exists(sheet)) {
        ImageManager::shared().load_plist(sheet, name);
    }
}

std::string fillInName(std::string pattern, const std::string& name) {
    constexpr std::string_view kMark = "%s";
    const std::size_t at = pattern.find(kMark);
    return at == std::string::npos ? pattern : pattern.replace(at, kMark.size(), name);
}

void align(ScrollMenu& menu) {
    menu.align(menu.getAlignedColums());
}

// The card whose values are listed: one that has no such level lends those of its skill.
const Card* findEffectsSource(const Card& card, int level) {
    const UnitUpgrader& upgrader = UnitUpgrader::shared();
    std::set<std::string> seen;
    for (const Card* source = &card; source && upgrader.isExist(source->name) && seen.insert(source->name).second;
         source = CardsController::shared().getCard(source->params.get("skill"))) {
        if (upgrader.getInfo(source->name).findCardLevel(level)) {
            return source;
        }
    }
    return nullptr;
}

} // namespace

void UICardInfo::explainParameter(const std::string& parameter, const std::string& picture) {
    // Upgrade lines without texts of their own share those of "upgrade", and its picture.
    const bool hasTexts = Language::shared().isExist("parameter_" + parameter + "_desc");
    const std::string topic = hasTexts ? parameter : "upgrade";
    const std::string icon = "cards::effect/" + parameter + ".png";
    const bool hasIcon = ImageManager::shared().spriteFrame(icon) != nullptr;
    showExplanation(parameter, "parameter_" + topic + "_name", "parameter_" + topic + "_desc",
                    !picture.empty() ? picture
                    : hasIcon        ? icon
                                     : "cards::effect/upgrade.png");
}

void UICardInfo::explainUpgradeLine(const std::string& line, const std::string& name) {
    // A line named by a key "…_name" tells what it does by the "…_desc" beside it, the words the tower menu has too;
    // then comes how upgrades are bought.
    constexpr std::string_view kNameEnd = "_name";
    const std::string effect =
        name.ends_with(kNameEnd) ? name.substr(0, name.size() - kNameEnd.size()) + "_desc" : std::string();
    if (effect.empty() || !Language::shared().isExist(effect)) {
        explainParameter(line);
        return;
    }
    showExplanation(line, name, "#" + effect + "# #parameter_upgrade_desc#", "cards::effect/upgrade.png");
}

void UICardInfo::showExplanation(const std::string& parameter, const std::string& title, const std::string& text,
                                 const std::string& picture) {
    xmlLoader::macros::set("parameter", parameter);
    xmlLoader::macros::set("parameter_title", title);
    xmlLoader::macros::set("parameter_text", text);
    xmlLoader::macros::set("parameter_icon", picture);
    DialogLayer::createAndRun("ini/dialogs/parameter_shortdeck.xml", nullptr);
}

void UICardInfo::onLoaded() {
    NodeExt::onLoaded();
    const ParamCollection& params = getParamCollection();
    _labelName = getChildByPath<engine::Label>(params.get("path_label_name", "name"));
    _labelDesc = getChildByPath<engine::Label>(params.get("path_label_desc", "desc"));
    _menuEffects = getChildByPath<ScrollMenu>(params.get("path_effects", "desc"));
    _menuUpgrades = getChildByPath<ScrollMenu>(params.get("path_upgrades", "desc"));

    std::vector<std::string> ignored;
    split(ignored, params.get("ignore"));
    _ignore.insert(ignored.begin(), ignored.end());
    build();
}

bool UICardInfo::setProperty(const std::string& name, const std::string& value) {
    if (name == "card") {
        setCardName(xmlLoader::macros::parse(value));
    } else if (name == "level") {
        setCardLevel(strToInt(xmlLoader::macros::parse(value)));
    } else if (name == "comparenext") {
        setNextLevel(strToBool(xmlLoader::macros::parse(value)));
    } else if (name != "columns") {
        return NodeExt::setProperty(name, value);
    }
    return true;
}

void UICardInfo::clear() {
    for (ScrollMenu* menu : {_menuEffects, _menuUpgrades}) {
        if (menu) {
            menu->removeAllItems();
        }
    }
    for (engine::Label* label : {_labelName, _labelDesc}) {
        if (label) {
            label->setString("");
        }
    }
    removePreview();
    runEvent("unshow_preview");
    for (engine::Node* picture : getPortraitNodes()) {
        if (picture) {
            picture->setVisible(false);
        }
    }
}

std::array<engine::Node*, 2> UICardInfo::getPortraitNodes() {
    return {getChildByPath(getParamCollection().get("path_portrait", "portrait")),
            getChildByPath(getParamCollection().get("path_portrait_frame", "portrait_frame"))};
}

void UICardInfo::build() {
    const Card* card = CardsController::shared().getCard(_cardName);
    if (!card) {
        return;
    }
    if (_labelName) {
        _labelName->setString(Language::shared().string(card->name + "_name"));
    }
    if (_labelDesc) {
        _labelDesc->setString(Language::shared().string(card->name + "_desc"));
    }
    buildPreview(*card);
    buildEffects(*card);
    buildHeroNote(*card);
    buildUpgrades(*card);
    runEvent(_preview ? "show_preview" : "unshow_preview");
    if (strToBool(getParamCollection().get("should_dilplay_skills", "yes"))) {
        buildSkills(*card);
    }
    fitPortrait(*card);
}

// The list's view runs down from its corner at the list's position; its rows fill it from the top.
void UICardInfo::fitPortrait(const Card& card) {
    const auto [portraitNode, frameNode] = getPortraitNodes();
    auto* portrait = dynamic_cast<engine::Sprite*>(portraitNode);
    auto* frame = dynamic_cast<engine::Sprite*>(frameNode);
    if (frame) {
        frame->setVisible(false);
    }
    if (!portrait) {
        return;
    }
    portrait->setVisible(false);
    ScrollMenu* list = _menuEffects;
    if (!list || _preview) {
        return;
    }
    const engine::Rect view = list->getScissorRect();
    const int columns = std::max(1, list->getAlignedColums());
    const int rows = (list->getItemsCount() + columns - 1) / columns;
    const float used = static_cast<float>(rows) * std::abs(list->getGrisSize().height);
    const float room = view.size.height - used;
    const std::string picture = "cards::" + card.getTypeName() + "/" + card.name + ".png";
    if (room < kLeastPortraitRoom || !engine::spriteFrames().find(picture)) {
        return;
    }
    portrait->setSpriteFrame(engine::spriteFrames().resolve(picture));
    const float side = std::min(room - 2 * kPortraitMargin, kLargestPortrait);
    portrait->setScale(side / std::max(1.f, portrait->getContentSize().height));
    portrait->setPosition(
        {list->getPositionX() + view.center().x, list->getPositionY() + view.maxY() - used - room / 2});
    portrait->setVisible(true);
    const std::string rim = "cards::tile_" + toStr(std::clamp(card.rarity, 0, kLastRarity)) + ".png";
    if (frame && engine::spriteFrames().find(rim)) {
        frame->setSpriteFrame(engine::spriteFrames().resolve(rim));
        frame->setScale(side * kPortraitFrameSpan / std::max(1.f, frame->getContentSize().height));
        frame->setPosition(portrait->getPosition());
        frame->setVisible(true);
    }
}

void UICardInfo::removePreview() {
    if (const IntrusivePtr<engine::Node> preview = std::exchange(_preview, nullptr)) {
        preview->removeFromParent();
    }
}

void UICardInfo::buildPreview(const Card& card) {
    removePreview();
    engine::Node* holder = getChildByName("preview");
    const std::string path = fillInName(getParamCollection().get("filename_to_preview_file"), card.name);
    if (!holder || path.empty() || !engine::files().exists(path)) {
        return;
    }
    loadUnitSheets(card.name);
    _preview = xmlLoader::load_node(path);
    if (_preview) {
        holder->addChild(_preview);
    }
}

void UICardInfo::buildEffects(const Card& card) {
    if (!_menuEffects) {
        return;
    }
    _menuEffects->removeAllItems();
    const Card* source = findEffectsSource(card, _cardLevel);
    if (!source) {
        return;
    }
    const UnitUpgradeInfo& info = UnitUpgrader::shared().getInfo(source->name);
    const ParamCollection* level = info.findCardLevel(_cardLevel);
    const ParamCollection* nextLevel = info.findCardLevel(_cardLevel + 1);
    bool hits = false;
    for (const CardEffect& effect : listCardEffects(*level, nextLevel ? *nextLevel : *level, _ignore)) {
        hits = hits || effect.name == "damage";
        // A preview leaves room for the two main values only.
        if (_preview && effect.key != "damage" && effect.key != "health") {
            continue;
        }
        const std::string name = getParamCollection().get(source->name + "_icon_parameter_" + effect.name, effect.name);
        const xmlLoader::macros::Temporal macros{
            {"param_name", name},
            {"param_val", withUnit(effect.name, effect.value)},
            {"param_diff_enabled", toStr(_comparesWithNext && effect.changes)},
            {"param_diff", withUnit(effect.name, effect.gain)},
        };
        addRow(*_menuEffects, "filename_item_effects", name);
    }
    // A tower that deals damage says whether it reaches flyers: a wave of them passes a ground tower untouched.
    if (hits && card.type == Card::Type::Tower) {
        const std::string topic = targetsTopic(UnitInfo::shared().info(card.name).allowTargets);
        const std::string picture = getParamCollection().get("icon_" + topic);
        const xmlLoader::macros::Temporal macros{{"param_name", topic}, {"param_icon", picture}};
        addRow(*_menuEffects, "filename_item_targets", topic, picture);
    }
    align(*_menuEffects);
}

void UICardInfo::buildUpgrades(const Card& card) {
    if (_menuUpgrades) {
        _menuUpgrades->removeAllItems();
    }
    ScrollMenu* menu = getUpgradesMenu();
    if (!menu || card.type != Card::Type::Tower) {
        return;
    }
    int number = 0;
    for (const UnitUpgradeInfo::Info& line : UnitUpgrader::shared().getInfo(card.name).upgrades) {
        const std::string name = line.levels.empty() ? "" : line.levels.front().get("desc");
        xmlLoader::macros::set("param_name", name);
        xmlLoader::macros::set("param_num", toStr(++number));
        xmlLoader::macros::set("full_name", card.name);
        const std::string explained = card.name + "_" + toStr(number);
        if (zbMenuItem* row = addRow(*menu, "filename_item_upgrades", explained)) {
            row->setCallback([explained, name](engine::Ref*) { explainUpgradeLine(explained, name); });
        }
    }
    align(*menu);
}

// A hero card is easily taken for one of the hero room's heroes: its details say that it is played from the hand.
void UICardInfo::buildHeroNote(const Card& card) {
    if (!_menuEffects || card.type != Card::Type::Hero) {
        return;
    }
    addRow(*_menuEffects, "filename_item_hero", kHeroCardTopic, kHeroCardPicture);
    align(*_menuEffects);
}

void UICardInfo::buildSkills(const Card& card) {
    ScrollMenu* menu = getUpgradesMenu();
    const std::string skillCard = card.params.get("skill");
    if (!menu || card.type != Card::Type::Hangar || skillCard.size() <= kSkillPrefixLength) {
        return;
    }
    const std::string skill = skillCard.substr(kSkillPrefixLength);
    xmlLoader::macros::set("skill_name", skill);
    addRow(*menu, "filename_item_skill", skill);
    align(*menu);
}

zbMenuItem* UICardInfo::addRow(ScrollMenu& menu, std::string_view fileParameter, const std::string& explained,
                               const std::string& picture) {
    const std::string path = getParamCollection().get(fileParameter);
    const auto row = path.empty() ? nullptr : xmlLoader::load_node<zbMenuItem>(path);
    if (row) {
        row->setName(explained);
        row->setCallback([explained, picture](engine::Ref*) { explainParameter(explained, picture); });
        menu.addItem(row);
    }
    return row.get();
}
