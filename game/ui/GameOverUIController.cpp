/*
 * Fills and shows the end-of-run screen when the death event fires, and leads back to the main
 * menu when its button is pressed. OnInitialize hides the screen and hooks the event, OpenScreen
 * rebuilds the contents from the level and gameloop controllers, and RestartPressed does its work
 * in a callback handed to the fade. The isOpen and leaving flags join these steps: a press counts
 * only after an opening and only once. `links` must be filled before OnInitialize, because the
 * death event is reached through it.
 */
#include "game/ui/GameOverUIController.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/ui/FadeUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/LootItem.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/UIController.h"

#include <vector>

namespace floorbound {

void GameOverUIController::OnInitialize() {
    if (gameOverScreen) {
        // RestartPressed restarts this tween and deactivates the screen in the same callback, so
        // it can still be unfinished when the game is initialised again.
        Tweens::Complete(*gameOverScreen, hideScreenId, TweenScope::objectAndChildren);
        gameOverScreen->SetActive(false);
    }
    isOpen = false;
    leaving = false;
    if (links.playerController) {
        ListenTo(links.playerController->OnPlayerDeath);
    }
    // Read once: a restart must not take a text already filled in for the format.
    if (floorText && originalFloortext.empty()) {
        originalFloortext = floorText->text;
    }
}

// Compares the event's address, so initialising again with the same player controller keeps a
// single listener. A different event replaces the old one; otherwise one death could open the
// screen twice.
void GameOverUIController::ListenTo(Event<>& death) {
    if (listenedDeath == &death) {
        return;
    }
    if (listenedDeath) {
        listenedDeath->RemoveListener(deathListener);
    }
    listenedDeath = &death;
    deathListener = death.AddListener(*this, [this] { OpenScreen(); });
}

void GameOverUIController::OpenScreen() {
    if (lootItemsLayout) {
        // Copied first: destroying detaches the children.
        const std::vector<Transform*> children = lootItemsLayout->GetTransform().Children();
        for (Transform* child : children) {
            GetScene().Destroy(child->Object());
        }
    }
    isOpen = true;
    leaving = false;
    if (gameOverScreen) {
        gameOverScreen->SetActive(true);
        Tweens::Restart(*gameOverScreen, showScreenId);
    }
    LevelController* levels = links.levelController.Get();
    if (floorText) {
        // Formats from the saved original, not from the label's current text, which has lost its
        // {0} after the first run. An authored "Floor {0}" with currentLevel 7 becomes "Floor 7";
        // without a level controller the floor is 1.
        floorText->text = Format(originalFloortext, levels ? levels->currentLevel : 1);
    }
    if (newRecord) {
        const bool newBest = levels && levels->NewHighScoreReached();
        // Set on every opening, so a badge left visible by an earlier record run disappears when
        // this run sets none.
        newRecord->SetActive(newBest);
        if (newBest) {
            StartRoutine(ShowNewBest());
        }
    }
    ContentLibrary* content = GetScene().Services().content;
    if (lootItemTemplate && lootItemsLayout && content) {
        SceneObject* created = content->Instantiate(GetScene(), *lootItemTemplate, glm::vec3(0),
                                                    glm::quat(1, 0, 0, 0), lootItemsLayout.Get());
        if (created) {
            created->GetTransform().SetLocalPosition(glm::vec3(0));
            LootItem* item = created->GetComponent<LootItem>();
            GameloopController* gameloop = links.gameloopController.Get();
            if (item && gameloop) {
                // The coins are read here while the run is still open; EndRun comes later, from
                // RestartPressed.
                item->Setup(
                    gameloop->CurrentRunCurrency().ValueStringNonTruncated(links.currencyTruncateLimit));
            } else if (!item) {
                DevLog::LogError("GameOverUIController: lootItemTemplate has no LootItem");
            }
        }
    }
}

Routine GameOverUIController::ShowNewBest() {
    if (newBestDelay > 0) {
        co_await Seconds(newBestDelay);
    }
    // Checked again because the badge may have been destroyed during the wait.
    if (newRecord) {
        Tweens::Restart(*newRecord, newBestShowID);
    }
}

void GameOverUIController::RegisterOperations() {
    RegisterOperation<GameOverUIController>("RestartPressed", &GameOverUIController::RestartPressed);
}

void GameOverUIController::RestartPressed() {
    if (!isOpen || leaving) {
        return;
    }
    // Set before the fade starts, so a second press during it cannot end the run twice.
    leaving = true;
    // The callback may run after this component is gone, hence the Ref captured in place of a bare
    // `this`.
    FadeUI::RunBehindFade(links.screens.Get(), [self = Ref<GameOverUIController>(this)] {
        if (!self) {
            return;
        }
        const InterfaceLinks& handed = self->links;
        LevelController* levels = handed.levelController.Get();
        if (self->newRecord && levels && levels->NewHighScoreReached()) {
            Tweens::Restart(*self->newRecord, self->newBestHideID);
        }
        if (self->gameOverScreen) {
            Tweens::Restart(*self->gameOverScreen, self->hideScreenId);
        }
        if (handed.gameloopController) {
            handed.gameloopController->EndRun();
        }
        UIController* interface = handed.screens.Get();
        if (interface && interface->mainMenuUI) {
            interface->mainMenuUI->Open();
        }
        if (self->gameOverScreen) {
            self->gameOverScreen->SetActive(false);
        }
        // Until this point IsOpen() stays true, which keeps HUDUI::PausePressed from opening the
        // pause menu over the screen.
        self->isOpen = false;
        self->leaving = false;
        if (interface && interface->inGameUI) {
            interface->inGameUI->Close();
        }
    });
}

} // namespace floorbound
