/*
 * Maps a level to a multiplier, a progress share and an upgrade permission using parallel
 * milestone arrays. GetMilestone selects the segment, and the multiplier and progress methods
 * index with its result after handling an empty list. Nothing is cached, so each call reads the
 * current fields.
 */
#include "game/numbers/MilestoneConfiguration.h"

#include <limits>

namespace floorbound {

int MilestoneConfiguration::GetMilestone(int level) const {
    int index = static_cast<int>(milestoneLevels.size()) - 1;
    // Comparing the entry below stops index at 0: for levels 10, 20, 30, level 15 steps from 2 to
    // 1.
    while (index > 0 && milestoneLevels[static_cast<std::size_t>(index - 1)] >= level) {
        --index;
    }
    return index;
}

int MilestoneConfiguration::IsLevelMilestone(int level) const {
    for (std::size_t index = 0; index < milestoneLevels.size(); ++index) {
        if (milestoneLevels[index] == level) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

float MilestoneConfiguration::GetMultiplierAtLevel(int level) const {
    if (milestoneLevels.size() != increaseValues.size() || milestoneLevels.size() != bonusIncrease.size()) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    float value = baseValue;
    for (int currentLevel = 1; currentLevel <= level; ++currentLevel) {
        if (milestoneLevels.empty()) {
            value += infiniteIncrease;
            continue;
        }
        const auto milestone = static_cast<std::size_t>(GetMilestone(currentLevel));
        if (currentLevel == milestoneLevels[milestone]) {
            value += bonusIncrease[milestone];
        }
        // A milestone level gets its regular increase besides the bonus. Past the end GetMilestone
        // still returns the last index, hence the comparison with back().
        value += currentLevel > milestoneLevels.back() ? infiniteIncrease : increaseValues[milestone];
    }
    return value;
}

float MilestoneConfiguration::GetMilestoneProgress(int level) const {
    if (milestoneLevels.empty() || level >= milestoneLevels.back()) {
        return 1;
    }
    const int milestone = GetMilestone(level);
    const int milestoneLevel = milestoneLevels[static_cast<std::size_t>(milestone)];
    // Without this case the division below would give 1 here, not 0.
    if (level == milestoneLevel) {
        return 0;
    }
    const int previousLevel = milestone > 0 ? milestoneLevels[static_cast<std::size_t>(milestone - 1)] : 0;
    // With milestones 10 and 20, level 15 gives 5 ÷ 10 = 0.5.
    return static_cast<float>(level - previousLevel) / static_cast<float>(milestoneLevel - previousLevel);
}

bool MilestoneConfiguration::CanUpgrade(int currentLevel) const {
    if (!stopAtLastMilestone) {
        return true;
    }
    return !milestoneLevels.empty() && currentLevel < milestoneLevels.back();
}

} // namespace floorbound
