#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/PermanentUpgradeSettings.h"
#include "game/economy/PermanentUpgradeType.h"
#include "game/numbers/BigValue.h"
#include "game/ui/CoinCounterUI.h"
#include "game/ui/InterfaceLinks.h"
#include "game/ui/MainMenuPlayer.h"
#include "game/ui/PermanentUpgradeUI.h"
#include "game/ui/SetTextCore.h"
#include "game/ui/UIElement.h"

#include <vector>

namespace floorbound {

// The screen between runs: the purse, the best floor, the character, the four permanent upgrade tiles,
// Play and the Upgrade button, whose purchase draws a kind at random and reveals it with a roulette
// over the tiles.
class MainMenuUI : public UIElement {
public:
    // Authored.
    // Tile k shows the kind of value k.
    std::vector<Ref<PermanentUpgradeUI>> upgrades;
    // The "one level gives" label of each kind, in kind order.
    std::vector<Ref<SetTextCore>> upgradeTexts;
    Ref<Button> playButton;
    Ref<Button> upgradeButton;
    Ref<SceneObject> playButtonPulse;
    Ref<Label> upgradeCostText;
    Ref<SetTextCore> highestFloorText;
    Ref<CoinCounterUI> coinCounter;
    Ref<MainMenuPlayer> mainMenuPlayer;
    // The game's name at the top; hidden while the start screen, which shows its own, covers the menu.
    Ref<SceneObject> title;

    template <class Visitor> void Fields(Visitor& visit) {
        UIElement::Fields(visit);
        visit("upgrades", upgrades);
        visit("upgradeTexts", upgradeTexts);
        visit("playButton", playButton);
        visit("upgradeButton", upgradeButton);
        visit("playButtonPulse", playButtonPulse);
        visit("upgradeCostText", upgradeCostText);
        visit("highestFloorText", highestFloorText);
        visit("coinCounter", coinCounter);
        visit("mainMenuPlayer", mainMenuPlayer);
        visit("title", title);
    }

    // Run-time state: the price of the next permanent level.
    BigValue currentUpgradeCost;
    // Handed by the interface controller.
    InterfaceLinks links;

    // One bump of the roulette: the tile bumped and the wait after it (seconds of game time).
    struct RouletteStep {
        int tile = 0;
        float delay = 0;
    };
    // The whole roulette for a drawn kind: the bumps in order, then the tile it stops on.
    struct RoulettePlan {
        std::vector<RouletteStep> bumps;
        int stopTile = 0;
    };

    // The dump shows the Upgrade button as the player sees it: its price and whether it can be pressed.
    void Awake() override;
    void OnInitialize() override;
    void Open() override;
    void ShowTitle(bool shown);
    // Recomputes the price and whether the Upgrade button can be pressed.
    void CheckUpgrade();
    // Fades, then starts the run.
    void OnPlayButton();
    // What Play does behind the fade: starts the run with the permanent upgrades applied, closes this
    // menu and opens the in-game interface.
    void StartRun();
    // Draws a kind, pays the price and, only when paid, runs the roulette that raises the kind.
    void OnUpgradeButton();
    // Whether a roulette is running.
    bool IsRolling() const { return rolling; }

    static RoulettePlan PlanRoulette(const PermanentUpgradeSettings& settings, PermanentUpgradeType kind);

private:
    Routine Roulette(PermanentUpgradeType kind);
    void SetButtonsInteractable(bool interactable);
    void BumpTile(int tile);

    bool listening = false;
    bool rolling = false;
};

} // namespace floorbound
