// marrowdale-alloc-keys: key presses in steady play must not touch the heap. A screen of 24
// buttons in a focus layer, a pop-up layer over it that opens and closes, and a key listener
// in front; every frame one key goes the whole way (queue, listeners, the top layer's hook, the
// focus moving, the look changing hands). Counts operator new calls over the frames after a
// warm-up; prints one line, exits 1 when any frame allocated. Presses of buttons are left out:
// a press is a tap, which costs what a click costs.
//   marrowdale-alloc-keys [--frames N]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AllocationCounter.h"
#include "BenchStage.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

int main(int argc, char** argv) {
    int frames = 1200;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--frames N]\n", argv[0]);
            return 2;
        }
    }
    engine::Log::setStderrEnabled(false);
    bench::BenchStage* bench = bench::BenchStage::shared();
    if (!bench) {
        std::fprintf(stderr, "alloc-keys: no GL context (SDL offscreen driver with EGL needed)\n");
        return 2;
    }
    engine::Scene* scene = bench->newScene(bench::BenchStage::Drawing::None);
    engine::Stage& stage = engine::Stage::shared();
    engine::Focus& focus = stage.focus();

    // What the game's look does: a ring child shown and hidden.
    focus.setLook([](engine::Node* node, bool on) {
        if (!node->getChildren().empty()) node->getChildren()[0]->setVisible(on);
    });
    auto button = [scene](float x, float y) {
        engine::Node* n = engine::Node::create();
        n->setContentSize({40, 30});
        n->setPosition(x, y);
        n->addChild(engine::Node::create());
        n->getChildren();  // sorted once here, not the first time the look comes by
        scene->addChild(n);
        return n;
    };
    const int page = focus.addLayer(scene);
    for (int i = 0; i < 24; ++i) {
        engine::Focus::Item item;
        item.node = button(10 + 50.f * (i % 6), 40 + 60.f * (i / 6));
        item.main = i == 0;
        focus.add(page, item);
    }
    int backs = 0;
    focus.setBack(page, [&backs] { ++backs; });
    focus.setKeys(page, [](const std::string& key) { return key == "pagedown"; });
    bool popUpOpen = false;
    const int popUp = focus.addLayer(scene, [&popUpOpen] { return popUpOpen; });
    for (int i = 0; i < 3; ++i) {
        engine::Focus::Item item;
        item.node = button(60 + 80.f * i, 300);
        focus.add(popUp, item);
    }
    engine::Node* overlay = engine::Node::create();
    scene->addChild(overlay);
    stage.addKeyListener(overlay, [](const std::string& key) { return key == "pause"; });

    const char* const keys[] = {"right", "right", "down", "tab", "shift+tab", "left",
                                "up",    "escape", "pagedown", "pause", "down", "up"};
    const int nKeys = sizeof keys / sizeof keys[0];
    auto frame = [&](int i) {
        stage.queueKey(keys[i % nKeys]);
        // A pop-up opens and closes every half second of keys.
        if (i % 30 == 0) popUpOpen = !popUpOpen;
        bench->frame();
    };
    for (int i = 0; i < 120; ++i) frame(i);
    uint64_t before = bench::AllocationCounter::allocations();
    uint64_t bytes = bench::AllocationCounter::bytes();
    for (int i = 0; i < frames; ++i) frame(i);
    uint64_t n = bench::AllocationCounter::allocations() - before;
    bytes = bench::AllocationCounter::bytes() - bytes;
    std::printf("scene=keys frames=%d allocations=%llu bytes=%llu per_frame=%.3f %s\n", frames,
                (unsigned long long)n, (unsigned long long)bytes, double(n) / frames,
                n == 0 ? "ok" : "FAIL");
    bench->finish();
    return n == 0 && backs > 0 ? 0 : 1;
}
