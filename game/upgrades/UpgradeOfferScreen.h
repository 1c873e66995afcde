#pragma once

namespace floorbound {

// The choice panel as the upgrade arrow sees it: taking the arrow opens it. The interface's upgrade
// panel implements it.
class UpgradeOfferScreen {
public:
    virtual ~UpgradeOfferScreen() = default;
    // Shows an offer drawn from the pool.
    virtual void Open() = 0;
};

} // namespace floorbound
