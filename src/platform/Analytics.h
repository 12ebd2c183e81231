#pragma once

#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"

#include <string>

// The game's statistic events, a function for each. A level is given as its zero-based indices joined by ".", and
// times are whole seconds.
namespace analytics {

// The key of an event's name.
inline constexpr char paramEventName[] = "event";

enum class AdsResult { showed, failed, canceled };

// Hands the event to AdsPlugin::sendStatistic_().
void send(const ParamCollection& params);

// Whether a count of battles or videos is worth an event: 5, 10, 15, 20, and then every 20.
bool isMilestone(int count);

namespace gameplay {

void use_card(const std::string& cardType, const std::string& cardName, const std::string& level, int levelTime,
              const std::string& levelMode);
void hero_death(const std::string& cardType, const std::string& cardName, const std::string& level, int levelTime,
                const std::string& levelMode);
void level_finish(const std::string& level, int levelTime, const std::string& levelMode, int livesLeft, int gearsLeft,
                  bool isFirstFinish);
void card_upgrade_boost(const std::string& boostType, const std::string& cardName, int cardLevel, int levelsPassed,
                        int value);
void deck_slot_unlock(const std::string& level, const std::string& levelMode, int levelsPassed,
                      const std::string& unlockType);

} // namespace gameplay

namespace monetisation {

void gems_spent(const std::string& place, int count, int balanceBefore);
void gems_add(const std::string& place, int count, int balanceBefore);
void ads_video_request(bool adAvailable, bool internet, const std::string& place, int levelsPassed);
void ads_video_result(bool adAvailable, bool internet, int levelsPassed, AdsResult result);

} // namespace monetisation

namespace tournament {

void connect_facebook(int id, const std::string& name, int count);
void result_tournament_level(int id, int time);
void ads_show(int id, bool shown);
void tournament_end(int id, int place);

} // namespace tournament

namespace metagame {

void quest_task_complete(const std::string& taskId);
void interested(const std::string& what);

} // namespace metagame

} // namespace analytics

template <>
std::string toStr(const analytics::AdsResult& result);
