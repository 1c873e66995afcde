#pragma once

namespace floorbound {

// One physics layer, by number (0..31), as an authored entry of a layer list.
struct LayerSelector {
    int layer = 0;

    template <class Visitor> void Fields(Visitor& visit) { visit("layer", layer); }
};

} // namespace floorbound
