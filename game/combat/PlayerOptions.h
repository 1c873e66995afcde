#pragma once

#include "engine/content/ContentReferences.h"
#include "game/enemies/OnHitSettings.h"

namespace floorbound {

// The character's presentation in the art settings: the template it is made from and its hit flash.
struct PlayerOptions {
    TemplateRef playerTemplate;
    OnHitSettings onHitSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("template", playerTemplate);
        visit("onHitSettings", onHitSettings);
    }
};

} // namespace floorbound
