#pragma once

#include "game/behaviours/PersistedGameBehaviour.h"
#include "game/economy/CurrencyState.h"
#include "game/run/Wallet.h"

#include <string>

namespace floorbound {

// Owns the player's purse, one record in the save game under "CurrencyManager". Both balances are
// bound to this controller whenever a record is loaded or replaced, so every gain or spend marks the
// record dirty; it is written when the game saves its persisted components.
class CurrencyController : public PersistedGameBehaviour<CurrencyState>, public Wallet {
public:
    std::string PersistedFieldName() const override { return "CurrencyManager"; }
    void TestSaveLoad() override {}

    // Adds the purse to the headless state dump.
    void Awake() override;

    // Loads the stored record, or a fresh one marked dirty, and binds both balances. True whenever a
    // record is in place, fresh or stored.
    bool LoadData() override;
    // A fresh record with both balances at zero, marked dirty and bound.
    void CreateNewState();
    void InitCurrencies();
    void MarkAsDirty() { SetDirty(); }

    // The balances of the record in place; a record loaded later replaces them.
    floorbound::SoftCurrency& SoftCurrency() { return state.softCurrency; }
    floorbound::HardCurrency& HardCurrency() { return state.hardCurrency; }
    // Replace a balance (or the whole record), mark the record dirty and bind what came in.
    void SetSoftCurrency(floorbound::SoftCurrency value);
    void SetHardCurrency(floorbound::HardCurrency value);
    void SetState(CurrencyState value);

    // Into the soft currency of the record in place.
    void AddSoftCurrency(const BigValue& amount) override;
};

} // namespace floorbound
