#pragma once

#include "game/behaviours/PersistedGameBehaviour.h"
#include "game/core/PlayerState.h"

#include <string>

namespace floorbound {

// A minimal tap-input component, ticked by the game controller: a release of the secondary button ends
// the game; otherwise any key or button held is a tap that counts into the saved record.
class Player : public PersistedGameBehaviour<PlayerState> {
public:
    std::string PersistedFieldName() const override { return "Player"; }
    void TestSaveLoad() override {}
    void HandleUpdate() override;
};

} // namespace floorbound
