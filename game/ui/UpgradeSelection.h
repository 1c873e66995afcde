#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/UIGameBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace floorbound {

class SceneObject;
struct UpgradeSetting;

// One choice card of the upgrade panel: the upgrade's icon, title, description and rarity banner, and
// the button that chooses it.
class UpgradeSelection : public UIGameBehaviour {
public:
    static constexpr std::string_view chosenAnimationID = "Upgrade_Chosen";
    static constexpr std::string_view notChosenAnimationID = "Upgrade_NotChosen";

    // Authored.
    Ref<Button> UpgradeButton;
    Ref<Label> titleText;
    Ref<Label> rarityText;
    Ref<Label> descriptionText;
    // The icon's backdrop and the symbol on it.
    Ref<Image> icon;
    Ref<Label> iconSymbol;
    // One decoration per rarity, in rarity order; only the shown upgrade's is active.
    std::vector<Ref<SceneObject>> rarities;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("UpgradeButton", UpgradeButton);
        visit("titleText", titleText);
        visit("rarityText", rarityText);
        visit("descriptionText", descriptionText);
        visit("icon", icon);
        visit("iconSymbol", iconSymbol);
        visit("rarities", rarities);
    }

    // Run-time state: the upgrade shown; it lives in the upgrade settings for the whole game.
    UpgradeSetting* settings = nullptr;

    void SelfAssign(UIController&) override {}
    // A card is set up by its panel, not initialised.
    void OnInitialize() override {}
    // Shows `upgrade`; a press of the button calls `pressed` with this choice.
    void Setup(UpgradeSetting& upgrade, std::function<void(UpgradeSelection&)> pressed);
    // Takes the button's listeners away and plays the chosen or not-chosen animation.
    void Hide(bool isSelected);
    UpgradeSetting* GetSettings() const { return settings; }
};

} // namespace floorbound
