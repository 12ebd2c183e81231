#pragma once

#include "zb/Singlton.h"

#include <map>
#include <string>

// Keeps the best score of each level and their total, on the leaderboards that "ini/leaderboards.xml" names. Levels
// are given by their primary index, from 0. The id under index 0 also serves every level without one.
class Leaderboard final : public Singlton<Leaderboard> {
public:
    void onCreate() override;

    std::string getGlobalID() const { return _globalId; }
    // "unknown" when the file names no level at all.
    std::string getLevelID(int level);
    int getScoreLevel(int level);
    int getScoreGlobal();

    // Records a finished battle in the save store (not yet on disk), signed in or not.
    void fix(int level, int score);

    void openLevel(int level);
    void openGLobal();

private:
    std::string _globalId;
    std::map<int, std::string> _levelIds;
};
