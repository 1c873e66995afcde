/*
 * Decides from the device's offset from universal time whether to ask for consent, and keeps the
 * answer as a key in the preferences store. OnInitialize raises the request while the zone matches
 * and the key is absent; SetConsent writes and saves the key before it tells its listeners.
 */
#include "game/analytics/CheckForGDPR.h"

#include "engine/scene/Scene.h"
#include "engine/services/TimeSource.h"
#include "game/behaviours/GameContext.h"
#include "game/persistence/ISaveController.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void CheckForGDPR::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["consent"] = {{"withinZone", IsCountryWithinGdprTimezone()}, {"accepted", Consent()}};
    });
}

ISaveController* CheckForGDPR::PreferencesStore() const {
    return gameContext ? gameContext->preferences.Get() : nullptr;
}

void CheckForGDPR::OnInitialize() {
    if (ConsentPending()) {
        onPushGDPR.Invoke();
    }
}

bool CheckForGDPR::IsWithinGdprTimezone(std::chrono::seconds localOffset) {
    // The hours part, as a clock shows it: -0:30 is 0 hours, -1:30 is -1.
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(localOffset).count();
    // The cast drops minutes towards zero, so offsets above -2:00 and below +4:00 pass: +3:30
    // counts as 3, while +5:30 counts as 5 and fails.
    return hours >= -1 && hours <= 3;
}

bool CheckForGDPR::IsCountryWithinGdprTimezone() const {
    const TimeSource* timeSource = GetScene().Services().timeSource;
    const std::chrono::seconds offset =
        timeSource ? timeSource->LocalOffset() : TimeSource::LocalOffsetAt(std::chrono::system_clock::now());
    return IsWithinGdprTimezone(offset);
}

bool CheckForGDPR::ConsentPending() const {
    return IsCountryWithinGdprTimezone() && !Consent();
}

bool CheckForGDPR::Consent() const {
    ISaveController* preferences = PreferencesStore();
    // The key's presence is the answer and its value is not read; with no store the answer is no.
    return preferences && preferences->HasKey(SAVE_Gdpr);
}

void CheckForGDPR::SetConsent(bool) {
    ISaveController* preferences = PreferencesStore();
    if (!preferences) {
        return;
    }
    preferences->SetInt(SAVE_Gdpr, 1);
    preferences->Save();
    onConsentGiven.Invoke();
}

} // namespace floorbound
