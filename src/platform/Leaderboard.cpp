/*
 * Maps level indexes to leaderboard ids read from XML, and keeps best scores in the save store
 * under keys made from those ids. fix() takes a new score, updates the level's record and then
 * sums the records for the global board. onCreate() has to run first, since the ids come from
 * there.
 */
#include "platform/Leaderboard.h"

#include "platform/PlayServises.h"
#include "playerdata/UserData.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"

namespace {

constexpr int kFallbackIndex = 0;

} // namespace

void Leaderboard::onCreate() {
    const auto document = xmlLoader::loadDoc("ini/leaderboards.xml");
    const pugi::xml_node ids = document->first_child().child("ids");
    _globalId = ids.child("global").attribute("id").as_string();
    for (const pugi::xml_node level : ids.child("levels").children()) {
        // An entry without an index reads as 0, and a repeated index keeps the last id.
        _levelIds[level.attribute("index").as_int()] = level.attribute("id").as_string();
    }
}

std::string Leaderboard::getLevelID(int level) {
    if (const auto found = _levelIds.find(level); found != _levelIds.end()) {
        return found->second;
    }
    return _levelIds.empty() ? "unknown" : _levelIds[kFallbackIndex];
}

int Leaderboard::getScoreLevel(int level) {
    return UserData::shared().get<int>(PlayServises::Leaderboard::getRecordKey(getLevelID(level)));
}

// Levels count from 0, so the record under index 0 is the first level's own and belongs in the total.
int Leaderboard::getScoreGlobal() {
    int total = 0;
    for (const auto& [index, id] : _levelIds) {
        // Goes by listed indexes only. With records of 300 and 200 for levels 0 and 1, a 500 on an
        // unlisted level 7 raises the record of level 0, and the total becomes 700.
        total += getScoreLevel(index);
    }
    return total;
}

void Leaderboard::fix(int level, int score) {
    const std::string id = getLevelID(level);
    if (id.empty()) {
        return;
    }
    // Written here because record() does nothing before the sign-in, and the total below is read
    // back from the store.
    if (getScoreLevel(level) < score) {
        UserData::shared().write(PlayServises::Leaderboard::getRecordKey(id), score);
    }
    PlayServises::Leaderboard::record(id, getScoreLevel(level));
    PlayServises::Leaderboard::record(_globalId, getScoreGlobal());
}

// Players count levels from 1.
void Leaderboard::openLevel(int level) {
    const Language& language = Language::shared();
    PlayServises::Leaderboard::open(getLevelID(level), language.string("level") + " " + toStr(level + 1),
                                    language.string("record_level_meaning"));
}

void Leaderboard::openGLobal() {
    const Language& language = Language::shared();
    PlayServises::Leaderboard::open(_globalId, language.string("record_total_title"),
                                    language.string("record_total_meaning"));
}
