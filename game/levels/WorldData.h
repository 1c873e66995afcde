#pragma once

#include "engine/content/ContentReferences.h"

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
        visit("levelHealthMultiplier", levelHealthMultiplier);
        visit("levelDamageMultiplier", levelDamageMultiplier);
        visit("tutorialLevelTemplates", tutorialLevelTemplates);
        visit("levelTemplates", levelTemplates);
        visit("bossInterval", bossInterval);
        visit("useBossListOrder", useBossListOrder);
        visit("bossTemplates", bossTemplates);
        visit("treasureTemplates", treasureTemplates);
        visit("treasureRooms", treasureRooms);
    }

    bool IsBossLevel(int level) const;
    bool IsTreasureLevel(int level) const;
};

} // namespace floorbound
