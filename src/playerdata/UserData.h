#pragma once

#include "battle/board/LevelDescriptor.h"
#include "playerdata/UserDataBase.h"
#include "zb/ObServer.h"

#include <functional>
#include <vector>

// The save store, with typed access to the keys that several parts of the game share. No accessor saves.
class UserData final : public UserDataBase {
public:
    // As the active slot, makes hero_select() add to the selection.
    static constexpr int kAppendSlot = -1;

    // The first call reads the save file.
    static UserData& shared();

    // A level's keys hold no mode: its normal and hard games share them.
    bool level_getComplete(const LevelDescriptor& level) const;
    // Only the first completion of a storyline level counts as a passed level: the map, the tutorials and the
    // unlocks read that count as the player's progress along the storyline, which a side road's sub-levels are not.
    void level_setComplete(const LevelDescriptor& level);
    int level_getStars(const LevelDescriptor& level) const;
    // Stars only ever rise, and the star counter rises with them.
    void level_setStars(const LevelDescriptor& level, int stars);
    int level_getCountPassed() const;
    void level_setCountPassed(int count);
    int level_incrementPassed();
    // Victories on one level.
    int level_getCountReplay(const LevelDescriptor& level) const;
    void level_incrementReplay(const LevelDescriptor& level);
    // Finished battles, won or lost.
    int getLevelsPlayCount() const;
    void level_incrementPlay();

    // A stock never falls below 0.
    int bonusitem_count(unsigned index) const;
    void bonusitem_add(unsigned index, int delta);
    void bonusitem_sub(unsigned index, int count) { bonusitem_add(index, -count); }

    // Padded and cut to the settings "heroesCountSelectMin" and "heroesCountSelectMax".
    std::vector<unsigned> hero_getSelected() const;
    void hero_select(unsigned index);
    void hero_unselect(unsigned index);
    void hero_writeArray(const std::vector<unsigned>& heroes);
    // The place in the selection that hero_select() overwrites.
    void hero_setActiveSlot(int slot) { _activeHeroSlot = slot; }

    int tower_upgradeLevel(const std::string& name) const;
    void tower_upgradeLevel(const std::string& name, int level);
    float tower_damage(const std::string& name) const;
    void tower_damage(const std::string& name, float factor);
    float tower_radius(const std::string& name) const;
    void tower_radius(const std::string& name, float factor);
    float tower_rateshoot(const std::string& name) const;
    void tower_rateshoot(const std::string& name, float factor);

    ObServer<UserData, std::function<void()>> heroSelectionObservers;
    ObServer<UserData, std::function<void(const std::string& tower)>> towerUpgradeObservers;

private:
    UserData() { _instance = this; }

    int _activeHeroSlot = 0;
};

// Grants the starting stocks of "ini/bonusitems.xml", once for each save.
void checkDefaultBonusesItems();

// The local time as "second-minute-hour-day of the year".
std::string makeLocalTimeStamp();
// Seconds since the stamp under that key; 0 when there is none. A stamp holds no year, so this can be negative.
int getElapsedTimeFromPreviosLaunch(std::string_view key);
