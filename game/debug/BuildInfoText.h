#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace floorbound {

// Shows the build's information string (system, device, commit) in a label when it starts.
class BuildInfoText : public Component {
public:
    // The label written; the one on this object when not authored.
    Ref<Label> label;

    template <class Visitor> void Fields(Visitor& visit) { visit("label", label); }

    void Start() override;
};

} // namespace floorbound
