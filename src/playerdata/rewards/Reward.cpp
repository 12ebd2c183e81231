/*
 * Builds the reward class that an element's "type" names, then lets it load itself.
 */
#include "playerdata/rewards/Reward.h"

#include "zb/Factory.h"

IntrusivePtr<Reward> Reward::loadReward(pugi::xml_node element) {
    IntrusivePtr<Reward> reward = Factory::shared().build<Reward>(element.attribute("type").as_string());
    if (reward) {
        reward->load(element);
    }
    return reward;
}
