#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Label.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/ui/InterfaceLinks.h"

#include <string>

namespace floorbound {

class SceneObject;

// The screen shown when the character dies: the floor reached, a badge when it beat the best floor,
// and the coins of the run. Its button fades back to the main menu and ends the run, which pays the
// coins into the purse.
class GameOverUIController : public UIGameBehaviour {
public:
    // Authored.
    Ref<SceneObject> gameOverScreen;
    // Its authored text is a format with {0} for the floor.
    Ref<Label> floorText;
    Ref<SceneObject> newRecord;
    // Made under lootItemsLayout; carries a LootItem.
    TemplateRef lootItemTemplate;
    Ref<SceneObject> lootItemsLayout;
    float closeDuration = 0.25f;
    // Seconds of game time before the badge's tween; at once when 0 or less.
    float newBestDelay = 0.5f;
    std::string showScreenId = "GameOver_Show";
    std::string hideScreenId = "GameOver_Hide";
    std::string newBestShowID = "NewBest_Show";
    std::string newBestHideID = "NewBest_Hide";

    template <class Visitor> void Fields(Visitor& visit) {
        visit("gameOverScreen", gameOverScreen);
        visit("floorText", floorText);
        visit("newRecord", newRecord);
        visit("lootItemTemplate", lootItemTemplate);
        visit("lootItemsLayout", lootItemsLayout);
        visit("closeDuration", closeDuration);
        visit("newBestDelay", newBestDelay);
        visit("showScreenId", showScreenId);
        visit("hideScreenId", hideScreenId);
        visit("newBestShowID", newBestShowID);
        visit("newBestHideID", newBestHideID);
    }

    // Run-time state: the floor text's authored format.
    std::string originalFloortext;
    // Handed by the component that initialises this one.
    InterfaceLinks links;

    void SelfAssign(UIController&) override {}
    // Hides the screen and listens for the character's death; safe to run again on a restart.
    void OnInitialize() override;
    void OpenScreen();
    // Fades back to the main menu, ending the run. Ignored unless the screen is open.
    // The screen's button, through its authored onClick list.
    void RestartPressed();
    static void RegisterOperations();
    bool IsOpen() const { return isOpen; }

private:
    Routine ShowNewBest();
    void ListenTo(Event<>& death);

    bool isOpen = false;
    bool leaving = false;
    Event<>* listenedDeath = nullptr;
    ListenerId deathListener = 0;
};

} // namespace floorbound
