/*
 * Keeps whether consent is still being asked for (asked) apart from whether the panel is active:
 * Show and Hide set both, while the run listeners from Follow touch only the panel.
 */
#include "game/ui/ConsentDialog.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/analytics/CheckForGDPR.h"
#include "game/run/GameloopController.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void ConsentDialog::Awake() {
    GetScene().onStateDump.AddListener(*this,
                                       [this](nlohmann::json& dump) { dump["consentDialog"] = IsShown(); });
}

void ConsentDialog::Start() {
    // A Show that came before Start has to survive it.
    if (panel && !asked) {
        panel->SetActive(false);
    }
}

void ConsentDialog::Follow(GameloopController& run) {
    // Subscribes once; a later call changes nothing, even with another run loop.
    if (following) {
        return;
    }
    following = true;
    run.OnRunStart.AddListener(*this, [this] {
        if (panel) {
            panel->SetActive(false);
        }
    });
    run.OnRunEnd.AddListener(*this, [this](bool) {
        if (asked && panel) {
            panel->SetActive(true);
        }
    });
}

void ConsentDialog::Show() {
    asked = true;
    if (panel) {
        panel->SetActive(true);
    }
}

void ConsentDialog::Hide() {
    asked = false;
    if (panel) {
        panel->SetActive(false);
    }
}

void ConsentDialog::Accept() {
    if (consent) {
        consent->ConsentToGDPR();
    }
    Hide();
}

bool ConsentDialog::IsShown() const {
    // Also false while a parent of the panel is inactive, whatever asked says.
    return panel && panel->ActiveInHierarchy();
}

} // namespace floorbound
