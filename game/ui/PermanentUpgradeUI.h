#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Label.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/economy/PermanentUpgradeType.h"
#include "game/ui/InterfaceLinks.h"

#include <string>

namespace floorbound {

// One tile of the main menu: a permanent upgrade kind's level, and its value counting up to each new
// one.
class PermanentUpgradeUI : public UIGameBehaviour {
public:
    // Authored.
    PermanentUpgradeType upgradeType = PermanentUpgradeType::Health;
    Ref<Label> levelText;
    Ref<Label> valueText;
    // Patterns the numbers are written through; "{0}" is the number.
    std::string levelFormat = "{0}";
    std::string valueFormat = "{0}";
    Ref<TweenAnimation> bumpAnimation;
    Ref<TweenAnimation> upgradeAnimation;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("upgradeType", upgradeType);
        visit("levelText", levelText);
        visit("valueText", valueText);
        visit("levelFormat", levelFormat);
        visit("valueFormat", valueFormat);
        visit("bumpAnimation", bumpAnimation);
        visit("upgradeAnimation", upgradeAnimation);
    }

    // Run-time state: the value shown last.
    int oldValue = 0;
    // Handed by the component that initialises this one.
    InterfaceLinks links;

    void SelfAssign(UIController&) override {}
    // Follows the permanent upgrade reports of this tile's kind.
    void OnInitialize() override;
    // Shows `level` and counts the value from the one shown last to `value`.
    void Setup(int level, int value);
    // Seconds a count takes.
    float CounterAnimationTime() const;

private:
    static Routine CountValue(Ref<PermanentUpgradeUI> tile, int from, int to, float duration);
    void ShowValue(int value);

    bool following = false;
    RoutineHandle countRoutine;
};

} // namespace floorbound
