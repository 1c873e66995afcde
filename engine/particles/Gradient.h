#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace floorbound {

struct GradientKey {
    float time = 0;
    glm::vec4 colour{1, 1, 1, 1};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("time", time);
        visit("colour", colour);
    }
};

// Colours along 0..1: straight blends between neighbouring keys, held at the first and last key
// outside them. No keys is white. Keys are kept in time order (loading sorts them).
struct Gradient {
    std::vector<GradientKey> keys;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("keys", keys);
        Sort();
    }

    glm::vec4 Evaluate(float time) const;
    // Puts the keys in time order; keys at the same time keep their order (a sharp change).
    void Sort();
};

} // namespace floorbound
