#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"
#include "game/levels/LevelSettings.h"

#include <vector>

namespace floorbound {

// The rooms of a run and when each kind comes: the settings record named "world" in content.
struct WorldData {
    // Read by enemy scaling.
    float levelHealthMultiplier = 1;
    float levelDamageMultiplier = 1;
    // Played in order while the tutorial runs.
    std::vector<TemplateRef> tutorialLevelTemplates;
    // The ordinary rooms.
    std::vector<TemplateRef> levelTemplates;
    // Every level whose number is a multiple of it, from level 2 on, is a boss level; 0 means none.
    int bossInterval = 0;
    // Boss rooms in list order (cycling) instead of at random.
    bool useBossListOrder = true;
    std::vector<TemplateRef> bossTemplates;
    std::vector<TemplateRef> treasureTemplates;
    // The level numbers that are treasure levels.
    std::vector<int> treasureRooms;

    template <class Visitor> void Fields(Visitor& visit) {
        // Every list of rooms names rooms: templates with their LevelSettings on the root.
        const RootComponent<LevelSettings> room{"LevelSettings"};
        visit("levelHealthMultiplier", levelHealthMultiplier, AtLeast(0));
        visit("levelDamageMultiplier", levelDamageMultiplier, AtLeast(0));
        visit("tutorialLevelTemplates", tutorialLevelTemplates, room);
        visit("levelTemplates", levelTemplates, NotEmpty(), room);
        visit("bossInterval", bossInterval, AtLeast(0));
        visit("useBossListOrder", useBossListOrder);
        visit("bossTemplates", bossTemplates, room);
        visit("treasureTemplates", treasureTemplates, room);
        visit("treasureRooms", treasureRooms, AtLeast(1));
    }
    // A kind of level that comes needs rooms of its kind to choose from.
    template <class Check> void CheckFields(Check& check) const {
        if (bossInterval > 0 && bossTemplates.empty()) {
            check.Refuse("bossTemplates", "must not be empty while bossInterval brings boss levels");
        }
        if (!treasureRooms.empty() && treasureTemplates.empty()) {
            check.Refuse("treasureTemplates", "must not be empty while treasureRooms lists levels");
        }
    }

    bool IsBossLevel(int level) const;
    bool IsTreasureLevel(int level) const;
};

} // namespace floorbound
