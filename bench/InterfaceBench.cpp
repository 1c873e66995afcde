#include "EnemyBenchArena.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceRegistration.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/InGameUI.h"

#include <benchmark/benchmark.h>

#include <string>

namespace floorbound {
namespace {

constexpr float frame = 1.0f / 60.0f;

RectTransform& AddElement(Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 size) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    return rect;
}

// One frame of the interface alone (pointer routing, layout, draw list) over 200 elements: 40 rows,
// each a horizontal layout holding three filled images and a label whose text stays the same.
void InterfaceFrameOf200Elements(benchmark::State& state) {
    Input input;
    EngineServices services;
    // The scene keeps a pointer to `input`, so `input` is declared first: locals are destroyed in
    // reverse order and it outlives the scene.
    services.input = &input;
    Scene scene("bench", services);
    InterfaceSystem& interface = AddInterfaceSystem(scene);
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    for (int row = 0; row < 40; ++row) {
        // Each strip counts as five elements (itself, three cells and a label), so 40 rows make
        // 200. The anchors step down from 1 for row 0 to 0.025 for row 39.
        RectTransform& strip = AddElement(scene, canvas.Object(), "Row", {0.5f, 1 - row / 40.0f}, {1000, 40});
        strip.Object().AddComponent<Image>().shape = InterfaceShape::roundedRectangle;
        auto& group = strip.Object().AddComponent<HorizontalLayoutGroup>();
        group.spacing = 8;
        group.childAlignment = InterfaceAlignment::middleLeft;
        for (int cell = 0; cell < 3; ++cell) {
            auto& image =
                AddElement(scene, strip.Object(), "Cell", {0, 0}, {120, 30}).Object().AddComponent<Image>();
            image.fillMethod = InterfaceFill::horizontal;
            image.fillAmount = 0.5f;
        }
        auto& label =
            AddElement(scene, strip.Object(), "Label", {0, 0}, {300, 30}).Object().AddComponent<Label>();
        label.text = "Floor " + std::to_string(row + 1);
        label.fontSize = 28;
    }
    // One frame runs untimed, so that first-time work on the new elements stays out of the figure.
    scene.RunFrame(frame);
    for (auto _ : state) {
        input.BeginFrame();
        scene.RunFrame(frame);
        benchmark::DoNotOptimize(interface.DrawList().quads.data());
    }
    state.counters["quads"] = static_cast<double>(interface.DrawList().quads.size());
}
BENCHMARK(InterfaceFrameOf200Elements)->Unit(benchmark::kMicrosecond);

// One frame with 50 labels whose text changes every frame: each is laid out and drawn again.
void FiftyLabelsChangingEveryFrame(benchmark::State& state) {
    Scene scene("bench");
    InterfaceSystem& interface = AddInterfaceSystem(scene);
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    std::vector<Label*> labels;
    for (int index = 0; index < 50; ++index) {
        // `index / 5` is meant to be an integer division, giving the row. Index 7 is column 2, row
        // 1, so its anchor is (0.5, 0.15).
        RectTransform& rect = AddElement(scene, canvas.Object(), "Popup",
                                         {(index % 5) / 5.0f + 0.1f, (index / 5) / 10.0f + 0.05f}, {200, 60});
        auto& label = rect.Object().AddComponent<Label>();
        label.fontSize = 40;
        label.outlineWidth = state.range(0);
        labels.push_back(&label);
    }
    int value = 0;
    for (auto _ : state) {
        // Counting up before the texts are written makes every frame's text differ from the last,
        // starting at "-1". The strings grow longer as the count gains digits.
        ++value;
        for (Label* label : labels) {
            label->text = "-" + std::to_string(value);
        }
        scene.RunFrame(frame);
        benchmark::DoNotOptimize(interface.DrawList().quads.data());
    }
    // The 50 has to match the number of labels created above, or the rate per label is wrong.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(FiftyLabelsChangingEveryFrame)->ArgName("outline")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The layout of the shipped in-game interface, open over an arena: with nothing changed since the last
// layout, after one label moved (as a tween moves a popup), and laid out whole (as every frame was
// before layouts placed only what changed).
void InGameInterfaceLayout(benchmark::State& state) {
    EnemyBenchArena bench({20, 40}, {0, 0, 0}, true);
    if (!bench.Error().empty()) {
        state.SkipWithError(bench.Error().c_str());
        return;
    }
    bench.RunFrame();
    auto* interface = bench.scene.GetSystem<InterfaceSystem>();
    auto* canvas = bench.inGame->Object().GetComponentInParent<Canvas>();
    // A label of the interface, as a counter or a popup is.
    const auto* label = bench.inGame->Object().GetComponentInChildren<Label>();
    auto* moving = label ? label->GetComponent<RectTransform>() : nullptr;
    while (canvas && canvas->RootCanvas()) {
        canvas = canvas->RootCanvas();
    }
    if (!interface || !canvas || !moving) {
        state.SkipWithError("the in-game interface has no canvas");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    float offset = 0;
    for (auto _ : state) {
        if (mode == 1) {
            offset = offset == 0 ? 1.0f : 0.0f;
            moving->GetTransform().SetLocalPosition({offset, 0, 0});
        } else if (mode == 2) {
            canvas->MarkLayoutDirty();
        }
        interface->UpdateLayout();
        benchmark::DoNotOptimize(moving->ScreenRect());
    }
}
BENCHMARK(InGameInterfaceLayout)
    ->ArgName("steady0_oneMoved1_whole2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
