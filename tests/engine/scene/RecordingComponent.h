/*
 * Test component that turns hook calls into text, so that a test can compare the order of calls
 * across several components in one list.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace floorbound::testing {

// Writes "<label>.<hook>" into a shared journal for every hook the scene calls.
class RecordingComponent : public Component {
public:
    RecordingComponent(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { journal.push_back(label + "." + hook); }

    // Owned by the test and must outlive the component, because OnDestroy still writes to it.
    std::vector<std::string>& journal;
    std::string label;
};

} // namespace floorbound::testing
