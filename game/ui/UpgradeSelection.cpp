/*
 * Fills a choice card from an upgrade setting and later retires it. Setup adds a click listener
 * each time it runs, so the panel calls it once per new card.
 */
#include "game/ui/UpgradeSelection.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/upgrades/UpgradeSetting.h"

namespace floorbound {

void UpgradeSelection::Setup(UpgradeSetting& upgrade, std::function<void(UpgradeSelection&)> pressed) {
    settings = &upgrade;
    if (UpgradeButton) {
        UpgradeButton->onClick.AddListener(*this, [this, pressed = std::move(pressed)] { pressed(*this); });
    }
    if (titleText) {
        titleText->text = upgrade.title;
    }
    if (descriptionText) {
        descriptionText->text = upgrade.description;
    }
    if (rarityText) {
        rarityText->text = std::string(EnumName(upgrade.upgradeRarity));
    }
    if (icon) {
        icon->shape = upgrade.upgradeIcon.shape;
        icon->color = upgrade.upgradeIcon.color;
    }
    if (iconSymbol) {
        iconSymbol->text = upgrade.upgradeIcon.symbol;
        iconSymbol->color = upgrade.upgradeIcon.symbolColor;
    }
    // The rarity's numeric value is the index into the list: value 2 activates entry 2 and hides
    // the others. With a shorter list, every entry is hidden.
    const auto shownRarity = static_cast<std::size_t>(upgrade.upgradeRarity);
    for (std::size_t index = 0; index < rarities.size(); ++index) {
        if (rarities[index]) {
            rarities[index]->SetActive(index == shownRarity);
        }
    }
}

void UpgradeSelection::Hide(bool isSelected) {
    if (UpgradeButton) {
        // A card that is playing its closing animation must not report another press.
        UpgradeButton->onClick.RemoveAllListeners();
    }
    Tweens::Restart(Object(), isSelected ? chosenAnimationID : notChosenAnimationID,
                    TweenScope::objectAndChildren);
}

} // namespace floorbound
