/*
 * Keeps the purse bound to this controller through each way its contents change: loading,
 * creating, replacing the whole record or replacing one balance. Each of those paths ends with
 * Initialize on the balances that came in. The record is also reported to the scene's state dump.
 */
#include "game/economy/CurrencyController.h"

#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace floorbound {

void CurrencyController::Awake() {
    // The listener reads the record when a dump is taken, so a record loaded after Awake is the
    // one reported.
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        const BigValue& coins = state.softCurrency.Current();
        dump["currencies"] = {
            {"softCurrency", {{"coreValue", coins.CoreValue()}, {"coreExponent", coins.CoreExponent()}}},
            {"hardCurrency", state.hardCurrency.Current()}};
    });
}

bool CurrencyController::LoadData() {
    // The record is held by value, so the base loading always leaves one in place: either the stored
    // one or a fresh one marked dirty.
    PersistedGameBehaviour<CurrencyState>::LoadData();
    InitCurrencies();
    return true;
}

void CurrencyController::CreateNewState() {
    state = CurrencyState{};
    SetDirty();
    InitCurrencies();
}

void CurrencyController::InitCurrencies() {
    state.softCurrency.Initialize(*this);
    state.hardCurrency.Initialize(*this);
}

void CurrencyController::SetSoftCurrency(floorbound::SoftCurrency value) {
    state.softCurrency = std::move(value);
    // Binding has to follow the move: the assignment overwrites the balance that was bound before.
    state.softCurrency.Initialize(*this);
    SetDirty();
}

void CurrencyController::SetHardCurrency(floorbound::HardCurrency value) {
    state.hardCurrency = std::move(value);
    state.hardCurrency.Initialize(*this);
    SetDirty();
}

void CurrencyController::SetState(CurrencyState value) {
    // The base puts the new record in place first; binding earlier would reach the balances about
    // to be replaced.
    PersistedGameBehaviour<CurrencyState>::SetState(std::move(value));
    InitCurrencies();
}

void CurrencyController::AddSoftCurrency(const BigValue& amount) {
    SoftCurrency().AddSoftCurrency(amount);
}

} // namespace floorbound
