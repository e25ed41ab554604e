#pragma once
// A small screen with one overlay canvas (scale 1: canvas units are pixels,
// origin bottom-left) and helpers to place boxes on it by their screen rect.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScreenSize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestDriver.h"

namespace engine::test {

class UIFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 800;

    UIFixture() {
        ScreenSize::Set(kWidth, kHeight);
        canvas = MakeCanvas("Canvas", 0);
        driver = std::make_unique<UITestDriver>(engine);
    }
    ~UIFixture() override {
        driver.reset();
        ScreenSize::Reset();
    }

    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* o = engine.world().CreateGameObject(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        engine.System<UISystem>().RefreshNow();
        return o;
    }
    // A box by its lower-left corner and size in screen pixels, anchored at the parent's lower-left.
    RectTransform* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                       bool image = true) {
        GameObject* o = engine.world().CreateGameObject(name, parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        if (image) o->AddComponent<Image>();
        return rt;
    }
    void Step(int n = 1) { driver->Step(n); }
    GameObject* HitAt(Vector2 p) {
        auto h = engine.System<UISystem>().Raycast(p);
        return h ? h->object : nullptr;
    }

    Engine engine;
    GameObject* canvas = nullptr;
    std::unique_ptr<UITestDriver> driver;
};

}  // namespace engine::test
