#pragma once

#include "game/ui/SetTextCore.h"
#include "game/ui/WorldTextPopup.h"

namespace floorbound {

// The critical hit's popup: like the ordinary one, but it keeps the colour authored on its label (only
// the opacity changes) and writes its text through its text setter, whose pattern styles the number.
class WorldCriticalTextPopup : public WorldTextPopup {
public:
    // Authored.
    Ref<SetTextCore> textSetter;

    template <class Visitor> void Fields(Visitor& visit) {
        WorldTextPopup::Fields(visit);
        visit("textSetter", textSetter);
    }

    void SetText(const std::string& newText, Ref<WorldTextController> newController,
                 Ref<SceneObject> newTarget);

protected:
    void Return() override;
};

} // namespace floorbound
