// The interface's per-frame costs: drawing a screenful of images and labels, finding
// what lies under the finger, and pushing one drag event through the event system.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Screen.h"
#include "engine/platform/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A salon-like screen: a grid of 64 buttons with a label each, in nested panels.
struct Screenful {
    // The engine member already exists when this body runs, so the objects have an engine to live
    // in. No frame is ticked: the benchmarks call the graphics and the event system directly.
    Screenful() {
        Screen::width = 720;
        Screen::height = 1280;
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.AddComponent<Camera>();
        canvas = &Canvas::Create();
        events = &SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        SceneObject& panel = Rect("Panel", canvas->transform(), {0, 0}, {700, 1200});
        for (int i = 0; i < 64; ++i) {
            // Eight columns by eight rows, with i / 8 as the row. A step of 85 by 140 against a
            // size of 80 by 130 leaves gaps of 5 and 10 between cells.
            SceneObject& cell = Rect("Cell" + std::to_string(i), panel.transform(),
                                     {-300.f + 85.f * (i % 8), -500.f + 140.f * (i / 8)}, {80, 130});
            // Images and labels alternate, 128 in all, and cell 0's image comes first, which
            // BM_DragEvent relies on. The panel's own image is left out.
            graphics.push_back(cell.GetComponent<Image>());
            SceneObject& label = SceneObject::CreateWith<RectTransform>("Label", &cell.transform());
            label.transformAs<RectTransform>()->SetSizeDelta({80, 40});
            Text& text = label.AddComponent<Text>();
            text.text = "Ink " + std::to_string(i);
            text.fontSize = 24;
            text.alignment = TextAnchor::MiddleCenter;
            graphics.push_back(&text);
        }
    }
    SceneObject& Rect(std::string name, Transform& parent, Vector2 at, Vector2 size) {
        SceneObject& o = SceneObject::CreateWith<RectTransform>(std::move(name), &parent);
        o.transformAs<RectTransform>()->SetSizeDelta(size);
        o.transformAs<RectTransform>()->SetAnchoredPosition(at);
        o.AddComponent<Image>();
        return o;
    }

    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<Graphic*> graphics;
};

void BM_DrawImagesAndLabels(benchmark::State& state) {
    Screenful s;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        DrawContext ctx{list, *s.camera, 1};
        for (Graphic* g : s.graphics) g->Draw(ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // The list still holds the last pass alone, because each pass clears it first; four vertices
    // make a quad.
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
}
BENCHMARK(BM_DrawImagesAndLabels);

void BM_RaycastAll(benchmark::State& state) {
    Screenful s;
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // From the screen's centre (360, 640) this point is (40, 60) away, the same offset that
        // cell 36 (column 4, row 4) is given.
        s.events->RaycastAll({400, 700}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll);

struct Dragged : Behaviour, IDragHandler {
    void OnDrag(PointerEventData& e) override { benchmark::DoNotOptimize(e.position); }
};

void BM_DragEvent(benchmark::State& state) {
    Screenful s;
    s.graphics.front()->gameObject().AddComponent<Dragged>();
    InputEvent e;
    e.type = InputEventType::PointerDown;
    // At one canvas unit a pixel this is (-295, -550) from the centre: inside cell 0, placed at
    // (-300, -500), but below its 40-high label, so the press meets the object that carries
    // Dragged.
    e.position = {65, 90};
    // Pressed once and never released, so the timed moves all continue the same drag.
    s.events->ProcessPointer(e);
    e.type = InputEventType::PointerMove;
    float x = 0;
    for (auto _ : state) {
        // The offset runs from 0 to 101 and wraps, so no two successive events share a position.
        x = x > 100 ? 0 : x + 1;
        e.position = {65 + x, 90};
        s.events->ProcessPointer(e);
    }
}
BENCHMARK(BM_DragEvent);

}  // namespace

BENCHMARK_MAIN();
