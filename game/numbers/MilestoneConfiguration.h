#pragma once

#include "engine/content/FieldRules.h"

#include <string>
#include <vector>

namespace floorbound {

// A growth curve that turns a level number into a multiplier: a base value, a per-level increase on the
// way to each milestone level, a one-time bonus at each milestone and a per-level increase beyond the
// last one. The arrays are indexed alike, one entry per milestone; milestone levels ascend.
struct MilestoneConfiguration {
    // A label for authors.
    std::string uniqueID;
    bool stopAtLastMilestone = false;
    std::vector<int> milestoneLevels;
    // The value before level 1.
    float baseValue = 0;
    // The increase per level on the way to each milestone.
    std::vector<float> increaseValues;
    // The increase per level after the last milestone, and for every level when there is none.
    float infiniteIncrease = 0;
    // Added once, at the milestone level itself.
    std::vector<float> bonusIncrease;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("uniqueID", uniqueID);
        visit("stopAtLastMilestone", stopAtLastMilestone);
        visit("milestoneLevels", milestoneLevels, AtLeast(1), Ascending());
        visit("baseValue", baseValue);
        visit("increaseValues", increaseValues);
        visit("infiniteIncrease", infiniteIncrease);
        visit("bonusIncrease", bonusIncrease);
    }
    template <class Check> void CheckFields(Check& check) const {
        check.SameLength("increaseValues", increaseValues, "milestoneLevels", milestoneLevels);
        check.SameLength("bonusIncrease", bonusIncrease, "milestoneLevels", milestoneLevels);
    }

    // The index of the first milestone at or above `level`, the last index once `level` is beyond all
    // of them, -1 without milestones. It scans down from the last milestone while the levels are at or
    // above `level`, which for unsorted levels is not the same as the first one at or above it.
    int GetMilestone(int level) const;
    // The index of the first milestone equal to `level`, or -1.
    int IsLevelMilestone(int level) const;
    // The value at `level`: `baseValue` plus every increase and bonus of levels 1 to `level`. NaN when
    // the three arrays differ in length (checked first, whatever the level); `baseValue` below level 1.
    float GetMultiplierAtLevel(int level) const;
    // How far `level` lies from the previous milestone (or 0) to its milestone: 0 at the milestone
    // itself, 1 without milestones or from the last milestone on.
    float GetMilestoneProgress(int level) const;
    // False from the last milestone on (or always, without milestones) when `stopAtLastMilestone`.
    bool CanUpgrade(int currentLevel) const;
};

} // namespace floorbound
