#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/ui/InterfaceLinks.h"
#include "game/ui/UIElement.h"
#include "game/upgrades/UpgradeOfferScreen.h"

#include <string>
#include <vector>

namespace floorbound {

class HUDUI;
class SceneObject;
class UpgradeController;
class UpgradeSelection;

// The upgrade choice panel: opened by the upgrade arrow with an offer of three upgrades while the run
// is paused; a choice applies the upgrade, plays the cards' animations and closes the panel after the
// chosen card's animation (in real time: the run stays paused until then). It also shows the arrow at
// the start of a level whose trigger settings ask for it.
class UpgradeUIController : public UIElement, public UpgradeOfferScreen {
public:
    static constexpr int offerSize = 3;

    // Authored.
    // The cards are made under it, left to right.
    Ref<SceneObject> layout;
    Ref<SceneObject> background;
    TemplateRef upgradeTemplate;
    Ref<Label> currentFloorText;
    std::string showID = "UpgradeUI_Show";
    std::string hideID = "UpgradeUI_Hide";
    std::string upgradeChosenID = "Upgrade_Chosen";

    template <class Visitor> void Fields(Visitor& visit) {
        UIElement::Fields(visit);
        visit("layout", layout, Required());
        visit("background", background);
        visit("upgradeTemplate", upgradeTemplate, Required());
        visit("currentFloorText", currentFloorText);
        visit("showID", showID);
        visit("hideID", hideID);
        visit("upgradeChosenID", upgradeChosenID);
    }

    // Handed by the component that initialises this one.
    InterfaceLinks links;
    Ref<HUDUI> hud;

    // Run-time state: the cards on screen.
    std::vector<Ref<UpgradeSelection>> activeUpgrades;

    // Reports the offer on screen in the state dump.
    void Awake() override;
    // Closes the panel and listens to the run loop's level starts (once).
    void OnInitialize() override;
    // Shows an offer of up to three upgrades; with none to offer it closes again at once, so the run
    // goes on and the arrow opens the gateway.
    void Open() override;
    // Resumes the run and takes the cards away.
    void Close() override;
    void UpgradeSelected(UpgradeSelection& selection);
    // Shows the arrow when the trigger settings offer an upgrade at the start of this level.
    void LevelStart();
    // Whether a choice was made and the panel waits for its animation.
    bool IsChoosing() const { return choosing; }

private:
    Routine CloseAfterChosen(float seconds);
    void DestroyChoices();

    bool choosing = false;
    bool listening = false;
    RoutineHandle closeRoutine;
};

} // namespace floorbound
