/*
 * Places nodes among the stage's objects by depth and takes them out again; shot effects go
 * through the same path.
 */
#include "battle/board/BoardStage.h"

#include "battle/scene/TowerPlace.h"
#include "battle/units/effects/ShootsEffects.h"

void BoardStage::addObject(IntrusivePtr<engine::Node> node, int /*z*/) {
    if (node && getObjectsNode()) {
        // A node at y 100 gets depth -100 and covers one at y 200, which gets -200.
        const int depth = static_cast<int>(-node->getPositionY());
        getObjectsNode()->addChild(std::move(node), depth);
    }
}

void BoardStage::removeObject(engine::Node* node) {
    if (node && getObjectsNode() && node->getParent() == getObjectsNode()) {
        node->removeFromParent();
    }
}

void BoardStage::createEffect(Unit* owner, engine::Node* target, const std::string& description) {
    if (description.empty()) {
        return;
    }
    for (const auto& effect : ShootsEffectsCreate(owner, target, description)) {
        // addObject() overwrites the depth, so an effect's own one is kept and put back; 0 means
        // that it takes its depth from y.
        const int ownDepth = effect->getLocalZOrder();
        addObject(effect);
        if (ownDepth != 0) {
            effect->setLocalZOrder(ownDepth);
        }
        keepRisingWordsInSight(*effect);
    }
}

IntrusivePtr<TowerPlace> BoardStage::getSelectedTowerPlaces() const {
    return nullptr;
}
