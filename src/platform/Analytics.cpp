/*
 * Builds the game's statistic events, each as a collection of texts under fixed keys, and passes
 * them through send() to AdsPlugin, which distributes them. Numbers and flags are turned into text
 * by toStr() on the way. The event names are the exact texts that the whitelist is compared with,
 * and some differ from the name of their function, so a changed text here also changes which
 * services may have the event.
 */
#include "platform/Analytics.h"

#include "platform/AdsPlugin.h"

template <>
std::string toStr(const analytics::AdsResult& result) {
    switch (result) {
    case analytics::AdsResult::showed: return "showed";
    case analytics::AdsResult::canceled: return "canceled";
    // Covers failed, and any value without a case of its own.
    default: return "failed";
    }
}

namespace analytics {

void send(const ParamCollection& params) {
    AdsPlugin::shared().sendStatistic_(params);
}

bool isMilestone(int count) {
    constexpr int kEarlyStep = 5;
    constexpr int kLateStep = 20;
    // Below 20 the step is 5, from 20 on it is 20: 15 % 5 = 0 is a milestone, 25 % 20 = 5 is not,
    // and 40 % 20 = 0 is again. Zero passes too, so a caller should raise its count before asking,
    // as countVideo() does.
    return count % (count < kLateStep ? kEarlyStep : kLateStep) == 0;
}

void gameplay::use_card(const std::string& cardType, const std::string& cardName, const std::string& level,
                        int levelTime, const std::string& levelMode) {
    send({{paramEventName, "use_card"},
          {"card_type", cardType},
          {"card_name", cardName},
          {"level", level},
          {"level_time", toStr(levelTime)},
          {"level_mode", levelMode}});
}

void gameplay::hero_death(const std::string& cardType, const std::string& cardName, const std::string& level,
                          int levelTime, const std::string& levelMode) {
    // The same keys as use_card, so only the event name tells the two apart.
    send({{paramEventName, "hero_death"},
          {"card_type", cardType},
          {"card_name", cardName},
          {"level", level},
          {"level_time", toStr(levelTime)},
          {"level_mode", levelMode}});
}

void gameplay::level_finish(const std::string& level, int levelTime, const std::string& levelMode, int livesLeft,
                            int gearsLeft, bool isFirstFinish) {
    // The lives left go out under "left_health".
    send({{paramEventName, "level_finish"},
          {"level", level},
          {"level_time", toStr(levelTime)},
          {"level_mode", levelMode},
          {"left_health", toStr(livesLeft)},
          {"left_gears", toStr(gearsLeft)},
          {"first_finish", toStr(isFirstFinish)}});
}

void gameplay::card_upgrade_boost(const std::string& boostType, const std::string& cardName, int cardLevel,
                                  int levelsPassed, int value) {
    // The number of levels passed goes out as "player_progress", as it does in the deck slot and
    // video events.
    send({{paramEventName, "card_upgrade_boost"},
          {"boost_type", boostType},
          {"card_name", cardName},
          {"card_level", toStr(cardLevel)},
          {"player_progress", toStr(levelsPassed)},
          {"value", toStr(value)}});
}

void gameplay::deck_slot_unlock(const std::string& level, const std::string& levelMode, int levelsPassed,
                                const std::string& unlockType) {
    send({{paramEventName, "deck_slot_unlock"},
          {"level", level},
          {"level_mode", levelMode},
          {"player_progress", toStr(levelsPassed)},
          {"unlock_type", unlockType}});
}

void monetisation::gems_spent(const std::string& place, int count, int balanceBefore) {
    // Has the same keys as gems_add, so the direction of the change is told by the event name
    // alone.
    send({{paramEventName, "gems_spent"},
          {"place", place},
          {"count", toStr(count)},
          {"balance_before", toStr(balanceBefore)}});
}

void monetisation::gems_add(const std::string& place, int count, int balanceBefore) {
    send({{paramEventName, "gems_add"},
          {"place", place},
          {"count", toStr(count)},
          {"balance_before", toStr(balanceBefore)}});
}

void monetisation::ads_video_request(bool adAvailable, bool internet, const std::string& place, int levelsPassed) {
    // The key is spelled "ad_availabled" here and in ads_video_result; the two have to stay alike
    // for the events to be compared.
    send({{paramEventName, "ads_video_request"},
          {"ad_availabled", toStr(adAvailable)},
          {"inet_enabled", toStr(internet)},
          {"place", place},
          {"player_progress", toStr(levelsPassed)}});
}

void monetisation::ads_video_result(bool adAvailable, bool internet, int levelsPassed, AdsResult result) {
    // Unlike the request, the result does not carry the place that asked for the video.
    send({{paramEventName, "ads_video_result"},
          {"ad_availabled", toStr(adAvailable)},
          {"inet_enabled", toStr(internet)},
          {"player_progress", toStr(levelsPassed)},
          {"result", toStr(result)}});
}

void tournament::connect_facebook(int id, const std::string& name, int count) {
    // A whitelist has to say "facebook_connect", not the function's name.
    send({{paramEventName, "facebook_connect"}, {"id", toStr(id)}, {"name", name}, {"count", toStr(count)}});
}

void tournament::result_tournament_level(int id, int time) {
    // The spelling "results_tornament_level" is what the whitelist and the services see.
    send({{paramEventName, "results_tornament_level"}, {"id", toStr(id)}, {"time", toStr(time)}});
}

void tournament::ads_show(int id, bool shown) {
    // Goes out as "show_video", with the flag under "isShow".
    send({{paramEventName, "show_video"}, {"id", toStr(id)}, {"isShow", toStr(shown)}});
}

void tournament::tournament_end(int id, int place) {
    send({{paramEventName, "tournament_end"}, {"id", toStr(id)}, {"place", toStr(place)}});
}

void metagame::quest_task_complete(const std::string& taskId) {
    // The event name is "task_complete", without the "quest" of the function.
    send({{paramEventName, "task_complete"}, {"task_id", taskId}});
}

void metagame::interested(const std::string& what) {
    send({{paramEventName, "interested"}, {"what", what}});
}

} // namespace analytics
