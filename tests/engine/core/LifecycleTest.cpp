/*
 * Steps a real engine frame by frame and checks when component callbacks run, when destruction and
 * scene loads take effect, and how lookup and parenting behave. Probes append their label and the
 * callback's name to one shared list, so a test can compare the whole order with a literal. The
 * fixture empties that list before each test and owns a fresh engine. Updates, pending destruction
 * and queued scene loads advance inside Frame, so an assertion before a step checks something
 * different from the same one after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {
// Kept outside the components so that the events survive the probes that recorded them, OnDestroy
// included.
std::vector<std::string> g_events;

struct Probe : Component {
    // Read when a callback fires, so callbacks that run before the creator sets it record an empty
    // prefix, as in ":Awake".
    std::string label;
    void Awake() override { g_events.push_back(label + ":Awake"); }
    void OnEnable() override { g_events.push_back(label + ":OnEnable"); }
    void Start() override { g_events.push_back(label + ":Start"); }
    void Update() override { g_events.push_back(label + ":Update"); }
    void OnDisable() override { g_events.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ":OnDestroy"); }
};

// Destroys another object from inside its own Update.
struct Killer : Component {
    // Reads null once the victim is gone, so later Updates skip the call instead of using a
    // dangling pointer.
    Ref<GameObject> victim;
    void Update() override {
        if (victim) Destroy(victim.Get());
    }
};

struct LifecycleTest : ::testing::Test {
    Engine engine;
    void SetUp() override { g_events.clear(); }
    // Each step is 1/60 s, so Frame(30) advances the clock by about 0.5 s.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
};
}  // namespace

TEST_F(LifecycleTest, StartRunsAfterCreatorsSameFrameCalls) {
    GameObject* o = engine.world().CreateGameObject("a");
    auto* p = o->AddComponent<Probe>();
    // Fields set by the creator right after AddComponent are visible to Start.
    p->label = "p";
    g_events.push_back("creator");
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{":Awake", ":OnEnable", "creator", "p:Start", "p:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivation) {
    GameObject* o = engine.world().CreateGameObject("a");
    // Must come before AddComponent: on an active object Awake would run inside that call, before
    // the label is set.
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->label = "p";
    Frame();
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    Frame();
    // No frame follows, so OnDisable has to be recorded inside the SetActive call itself.
    o->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefReadsNull) {
    GameObject* victim = engine.world().CreateGameObject("victim");
    victim->AddComponent<Probe>()->label = "v";
    // Never passed to Destroy; it goes only because its parent does.
    GameObject* child = engine.world().CreateGameObject("child", victim->transform());
    Ref<GameObject> ref = victim;
    Ref<GameObject> childRef = child;
    GameObject* killer = engine.world().CreateGameObject("killer");
    killer->AddComponent<Killer>()->victim = victim;
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.world().Find("victim"), nullptr);
    EXPECT_EQ(engine.world().Find("child"), nullptr);
    // The victim still had its frame: it updated, then was torn down.
    EXPECT_EQ(g_events.back(), "v:OnDestroy");
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "v:Update"), g_events.end());
}

TEST_F(LifecycleTest, DelayedDestroyFirstRequestWins) {
    GameObject* o = engine.world().CreateGameObject("o");
    Ref<GameObject> ref = o;
    // Due after about 30 frames. At frame 10 (0.17 s) the object must still live, which fails if
    // the second request replaced this one; at frame 40 (0.67 s) it must be gone.
    Destroy(o, 0.5f);
    Destroy(o, 0.0f);  // ignored: the first request stands
    Frame(10);
    EXPECT_TRUE(ref);
    Frame(30);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindByNameAndTagUsesIndexesAndActivity) {
    World& w = engine.world();
    GameObject* a = w.CreateGameObject("Enemy");
    GameObject* b = w.CreateGameObject("Enemy");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    // Both objects carry the name and the one created first is answered; once it is inactive, the
    // search falls through to the second.
    EXPECT_EQ(w.Find("Enemy"), a);
    a->SetActive(false);
    EXPECT_EQ(w.Find("Enemy"), b);
    EXPECT_EQ(w.FindIncludingInactive("Enemy"), a);
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), 1u);
    // Renaming has to move the object between name entries: "Enemy" is left with only the inactive
    // first object, so Find answers null.
    b->SetName("Boss");
    EXPECT_EQ(w.Find("Enemy"), nullptr);
    EXPECT_EQ(w.Find("Boss"), b);
}

TEST_F(LifecycleTest, TransformFindSearchesDeepIncludingInactive) {
    World& w = engine.world();
    GameObject* root = w.CreateGameObject("root");
    GameObject* mid = w.CreateGameObject("mid", root->transform());
    GameObject* leaf = w.CreateGameObject("leaf", mid->transform());
    // Switches off the leaf's branch without touching the leaf's own flag, so the searches below
    // must judge activity through the parents.
    mid->SetActive(false);
    EXPECT_EQ(root->transform()->Find("leaf"), leaf->transform());
    EXPECT_EQ(root->transform()->Find("leaf", false), nullptr);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), leaf->GetComponent<Probe>());
    // The upward search starts at the object itself, so it answers the leaf's own transform and
    // not the one of "mid".
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
}

TEST_F(LifecycleTest, ParentingKeepsWorldPose) {
    World& w = engine.world();
    GameObject* parent = w.CreateGameObject("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* child = w.CreateGameObject("c");
    child->transform()->SetPosition({10, 0, 5});
    // Keeps the world pose by recomputing the local one. The world offset is (0, 0, 5) and the
    // parent's right axis now points to world -z, so local x becomes -5.
    child->transform()->SetParent(parent->transform());
    const Vector3 p = child->transform()->Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // Yaw +90 turns +z towards +x: a child 5 ahead in world z sits 5 to the parent's left.
    EXPECT_NEAR(child->transform()->LocalPosition().x, -5, 1e-4);
    const Vector3 f = parent->transform()->Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    SceneManager::Register("Test/SceneA", [](World& w) { w.CreateGameObject("fromA"); });
    SceneManager::Register("Test/SceneB", [](World& w) { w.CreateGameObject("fromB"); });
    engine.scenes().LoadSceneImmediate(engine.world(), "Test/SceneA");
    // Made while SceneA is loaded, so only the DontDestroyOnLoad mark sets it apart from "fromA",
    // which the next load removes.
    GameObject* keep = engine.world().CreateGameObject("keeper");
    DontDestroyOnLoad(keep);
    engine.scenes().LoadScene("Test/SceneB");
    Frame();
    EXPECT_EQ(engine.world().Find("fromA"), nullptr);
    EXPECT_NE(engine.world().Find("fromB"), nullptr);
    EXPECT_EQ(engine.world().Find("keeper"), keep);
    EXPECT_EQ(engine.scenes().ActiveScene(), "Test/SceneB");
}

TEST_F(LifecycleTest, AsyncSceneLoadReportsProgressUntilActivation) {
    SceneManager::Register("Test/SceneC", [](World& w) { w.CreateGameObject("fromC"); });
    auto op = engine.scenes().LoadSceneAsync("Test/SceneC");
    // Holds the finished load back: progress stops at 0.9 and the scene's builder has not run
    // until the flag is set again.
    op->allowSceneActivation = false;
    // Below any real progress, so the first comparison also passes for 0.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.world().Find("fromC"), nullptr);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.world().Find("fromC"), nullptr);
}
