#pragma once

#include "engine/core/Event.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/numbers/BigValue.h"
#include "game/run/RunLevels.h"
#include "game/run/ScreenFade.h"
#include "game/run/Wallet.h"

namespace floorbound {

// The hub of a run, from Play in the main menu to leaving the game-over screen or quitting from the
// pause menu. It owns no rules of its own: it announces the phases of a run to the sub-controllers
// that listen, freezes and resumes game time, and holds the run's coins until they are paid into the
// purse (a run that ended) or thrown away (a run that was quit).
class GameloopController : public GameBehaviour {
public:
    Event<> OnRunStart;
    // True when the player quit the run, false when it ended normally.
    Event<bool> OnRunEnd;
    Event<> OnRunCancelled;
    Event<> OnLevelStart;
    Event<> OnLevelExit;
    // The application quits while a level is loaded.
    Event<> OnAppQuit;
    // The run's coin total after each change.
    Event<BigValue> OnCurrencyChanged;

    // Handed by the game controller before initialisation; each may be empty.
    // Where a finished run's coins are paid.
    Ref<Wallet> purse;
    // The cover the next level is built behind; without one it is built at once.
    Ref<ScreenFade> fade;
    // Asked when the application quits.
    Ref<RunLevels> levels;

    // Run-time state: coins earned in this run and not yet paid into the purse.
    BigValue currentRunCurrency;

    // Listens for the application quitting and adds the run's coins to the state dump.
    void Awake() override;
    void OnInitialize() override {}

    const BigValue& CurrentRunCurrency() const { return currentRunCurrency; }

    // OnRunStart, then the first level.
    void StartGame();
    void StartNewLevel();
    // OnLevelExit, then the next level.
    void ExitLevel();
    // Not counted: one Unpause resumes however many Pause calls came before.
    void Pause();
    void Unpause();
    void CurrencyEarned(const BigValue& amount);
    // Pays the run's coins into the purse and starts the total again from zero.
    void GrantRunCurrency();
    // A run that ended normally: its coins are paid, then OnRunEnd(false).
    void EndRun();
    // A run the player quit: its coins are lost, then OnRunCancelled and OnRunEnd(true).
    void CancelRun();

private:
    void HandleApplicationQuit();
};

} // namespace floorbound
