#pragma once

#include "engine/content/ListenerList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"

#include <chrono>
#include <string_view>

namespace floorbound {

class ISaveController;

// Asks for consent to analytics where the device's time zone says the request applies, and records the
// answer ("GdprAccepted" in the preferences store). Until it is recorded there, the network sink keeps
// its events queued; the local file goes on.
class CheckForGDPR : public GameBehaviour {
public:
    static constexpr std::string_view SAVE_Gdpr = "GdprAccepted";

    // Authored: shows the consent request.
    ListenerList onPushGDPR;
    bool testGDPR = false;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("onPushGDPR", onPushGDPR);
        visit("testGDPR", testGDPR);
    }

    // Raised once consent is recorded.
    Event<> onConsentGiven;

    void Awake() override;
    // Raises onPushGDPR when the request applies and consent is not recorded.
    void OnInitialize() override;

    // The hours of the device's offset from universal time are between -1 and 3.
    bool IsCountryWithinGdprTimezone() const;
    static bool IsWithinGdprTimezone(std::chrono::seconds localOffset);
    // The request applies here and no consent is recorded.
    bool ConsentPending() const;
    bool Consent() const;
    // Records consent, whatever the value; the store is saved at once.
    void SetConsent(bool value);
    // Bound to the consent request's accept button.
    void ConsentToGDPR() { SetConsent(true); }

private:
    ISaveController* PreferencesStore() const;
};

} // namespace floorbound
