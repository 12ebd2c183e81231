/*
 * Builds the quest screen's list from copies of the quests that QuestManager hands out, and pays a
 * finished quest when its button is pressed. Each item is loaded from a layout whose macros are
 * set first, then gets its texts, progress bar and button from fillItem. A press leads to
 * claimReawrd, which pays through RewardQuestLayer, completes the quest and builds the whole list
 * again. The score bar is held only between onEnter and onExit.
 */
#include "meta/quests/QuestLayer.h"

#include "engine/render/ProgressTimer.h"
#include "engine/text/TextInterface.h"
#include "engine/widgets/MenuItem.h"
#include "meta/quests/QuestManager.h"
#include "meta/quests/RewardQuestLayer.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

namespace {

// A child that is not a text is passed over, so an item layout may leave out a label.
void setText(engine::Node& item, std::string_view name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::TextInterface*>(item.getChildByName(name))) {
        label->setString(text);
    }
}

} // namespace

bool QuestLayer::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setName("questlayer");
    setDisapparanceOnBackButton(true);
    load("ini/quest/quest.xml");
    // Must follow load, since the list looks its menu up among the nodes of this layer.
    createItemsQuests();
    return true;
}

void QuestLayer::onEnter() {
    BlurredLayer::onEnter();
    // The map's bar is blurred behind this screen, and a claimed reward must be seen reaching the bar.
    _scoreLayer = ScoreLayer::showAbove(*this);
}

void QuestLayer::onExit() {
    BlurredLayer::onExit();
    ScoreLayer::takeAway(_scoreLayer);
}

void QuestLayer::createItemsQuests() {
    // Asked for before the menu is looked up, so the slots are handed out and saved even when
    // there is no menu to fill.
    const std::vector<QuestContainer> quests = QuestManager::shared().generateOutputTask();
    auto* menu = getNodeByPath<ScrollMenu>(this, getParamCollection().get("path_scrollmenu"));
    if (!menu) {
        return;
    }
    // This runs again after each claim; without the clearing, the old items would stay beside the
    // new ones.
    menu->removeAllItems();
    if (engine::Node* empty = getNodeByPath(this, getParamCollection().get("path_v_label"))) {
        empty->setVisible(quests.empty());
    }
    for (const QuestContainer& quest : quests) {
        const QuestVisualInfo& visual = quest.getVisual();
        const QuestRewards& rewards = quest.getRewards();
        // The macros are global and must be set before load_node reads the layout. All six are set
        // for each quest, so no value of the item before is left over. A quest whose back is 2
        // gets "images/quest/item_2.png".
        xmlLoader::macros::set("count_reward", rewards.getCountText());
        xmlLoader::macros::set("image", "images/quest/item_" + toStr(visual.back) + ".png");
        xmlLoader::macros::set("icon_task", visual.icon);
        xmlLoader::macros::set("count_percent", toStr(quest.getProgressTotal()));
        xmlLoader::macros::set("icon_reward", rewards.getIcon());
        xmlLoader::macros::set("scale_icon", rewards.getIconScale());
        const IntrusivePtr<engine::Node> item = xmlLoader::load_node(
            visual.icon.empty() ? "ini/quest/items/item_without_image.xml" : "ini/quest/items/item_with_image.xml");
        if (!item) {
            continue;
        }
        item->setName("quest_" + toStr(visual.back));
        menu->addItem(item);
        fillItem(*item, quest);
    }
    menu->align(1);
}

void QuestLayer::fillItem(engine::Node& item, const QuestContainer& quest) {
    const Language& language = Language::shared();
    setText(item, "desc", quest.getDescription());
    setText(item, "desc_progress", quest.getDescriptionProgress());
    setText(item, "title_quest",
            language.string("quest_mode_" + toStr(quest.getVisual().back)) +
                language.string(quest.getVisual().caption));
    // Layouts differ in where the bar stands: it is the child "progress" itself, or "fill" inside
    // it.
    auto* bar = dynamic_cast<engine::ProgressTimer*>(item.getChildByName("progress"));
    if (!bar) {
        bar = getNodeByPath<engine::ProgressTimer>(&item, "progress/fill");
    }
    if (bar) {
        bar->setPercentage(quest.getTask().getPercent());
    }
    engine::Node* buttons = item.getChildByName("menu");
    if (!buttons) {
        return;
    }
    for (engine::Node* child : buttons->getChildren()) {
        auto* button = dynamic_cast<engine::MenuItem*>(child);
        if (!button || child->getName() != "btn_reward") {
            continue;
        }
        button->setEnabled(quest.getTask().checkTask());
        // The button is the layer's own, and the rebuild that follows a claim removes it.
        button->setCallback([this, quest, button](engine::Ref*) {
            claimReawrd(quest, button->convertToWorldSpace(button->getContentSize().center()));
        });
    }
}

void QuestLayer::claimReawrd(QuestContainer quest, engine::Vec2 from) {
    if (!quest.getTask().checkTask()) {
        return;
    }
    // The quest is completed only once its reward is paid: a reward screen that cannot be made keeps the quest done.
    const auto reward = engine::make<RewardQuestLayer>();
    if (!reward->init(quest.getRewards(), from)) {
        return;
    }
    quest.taskCompleate();
    // The reward was granted in init, so without a scene only its showing is missed.
    if (SmartScene* scene = getSmartScene()) {
        scene->pushLayer(reward, true, false, false);
    }
    createItemsQuests();
}
