// A fresh stage for each core test: a running scene on a 640 × 852 frame,
// and helpers to step whole frames of 1/60 s and to put a plain node in the scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

class StageTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        engine::Stage::shared().reset();
        scene = engine::Scene::create();
        engine::Stage::shared().show(scene);
    }
    void TearDown() override { engine::Stage::shared().reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Stage::shared().runFrame(kDt);
    }
    uint64_t frameCount() const { return engine::Stage::shared().getFrameCount(); }
    engine::Node* child() {
        engine::Node* n = engine::Node::create();
        scene->addChild(n);
        return n;
    }

    engine::Scene* scene = nullptr;
};
