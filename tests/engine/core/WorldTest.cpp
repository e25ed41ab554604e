// The world's frame passes and its destroy batches: hooks reach exactly the
// components that override them, in start order, and a frame that destroys
// thousands of objects leaves the indexes, references and lists as one destroy would.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

struct Updates : Component {
    std::string label;
    void Update() override { g_calls.push_back(label + ":U"); }
};
struct Quiet : Component {};
// Overrides by way of an intermediate base, and calls the base on purpose.
struct FixedBase : Component {
    std::string label;
    void FixedUpdate() override { g_calls.push_back(label + ":F"); }
};
struct FixedAndLate : FixedBase {
    void FixedUpdate() override { FixedBase::FixedUpdate(); }
    void LateUpdate() override {
        Component::LateUpdate();  // the engine's own empty hook, called on purpose
        g_calls.push_back(label + ":L");
    }
};

struct WorldTest : ::testing::Test {
    Engine engine;
    World& world() { return engine.world(); }
    void SetUp() override { g_calls.clear(); }
    // One frame of one fixed step.
    void Frame() { engine.Step(0.02f); }
};

TEST_F(WorldTest, EachHookReachesTheComponentsThatOverrideItInStartOrder) {
    EXPECT_EQ(Component::FrameHooksOf<Quiet>(), 0);
    EXPECT_EQ(Component::FrameHooksOf<Updates>(), 1u << detail::kUpdateHook);
    EXPECT_EQ(Component::FrameHooksOf<FixedAndLate>(),
              (1u << detail::kFixedUpdateHook) | (1u << detail::kLateUpdateHook));

    world().CreateGameObject("a")->AddComponent<Updates>()->label = "a";
    world().CreateGameObject("q")->AddComponent<Quiet>();
    world().CreateGameObject("b")->AddComponent<FixedAndLate>()->label = "b";
    GameObject* c = world().CreateGameObject("c");
    c->AddComponent<Updates>()->label = "c";
    c->AddComponent<FixedAndLate>()->label = "c";
    Frame();  // started this frame: they run from the next
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:F", "c:F", "a:U", "c:U", "b:L", "c:L"}));

    // Disabled and destroyed components drop out; the rest keep their order.
    c->GetComponent<Updates>()->SetEnabled(false);
    Destroy(world().Find("b"));
    Frame();
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:F", "a:U", "c:L"}));
}

struct Watcher : Component {
    std::vector<Ref<GameObject>>* earlier = nullptr;
    std::vector<std::string>* seen = nullptr;
    void OnDestroy() override {
        // Everything destroyed before this one in the batch already reads as gone.
        size_t alive = 0;
        for (const Ref<GameObject>& r : *earlier) alive += r ? 1 : 0;
        seen->push_back(std::to_string(alive) + (engine::Find("Doomed") ? " found" : " none"));
    }
};

TEST_F(WorldTest, ThousandsDestroyedInOneFrameLeaveNothingBehind) {
    constexpr int kCount = 3000;
    std::vector<Ref<GameObject>> refs;
    std::vector<std::string> seen;
    GameObject* keeper = world().CreateGameObject("Keeper");
    keeper->SetTag("Enemy");
    for (int i = 0; i < kCount; ++i) {
        GameObject* o = world().CreateGameObject(i + 1 == kCount ? "Last" : "Doomed");
        o->SetTag("Enemy");
        o->AddComponent<Updates>()->label = "d";
        world().CreateGameObject("Doomed", o->transform());  // a child goes with its parent
        refs.push_back(o);
    }
    auto* last = refs.back()->AddComponent<Watcher>();
    std::vector<Ref<GameObject>> earlier(refs.begin(), refs.end() - 1);
    last->earlier = &earlier;
    last->seen = &seen;
    Frame();
    const size_t before = world().ObjectCount();
    for (const Ref<GameObject>& r : refs) Destroy(r.Get());
    Frame();

    EXPECT_EQ(seen, (std::vector<std::string>{"0 none"}));
    for (const Ref<GameObject>& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(world().ObjectCount(), before - 2 * kCount);
    EXPECT_EQ(world().Find("Doomed"), nullptr);
    EXPECT_EQ(world().Find("Last"), nullptr);
    EXPECT_EQ(world().FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{keeper}));
    EXPECT_EQ(world().Objects().front().get(), keeper);
    g_calls.clear();
    Frame();
    EXPECT_TRUE(g_calls.empty());
    // The world goes on as before: new objects are found, updated and destroyed.
    world().CreateGameObject("Doomed")->AddComponent<Updates>()->label = "n";
    Frame();
    EXPECT_NE(world().Find("Doomed"), nullptr);
    Frame();
    EXPECT_EQ(g_calls.back(), "n:U");
}

// Destroys a few at a time, frame after frame, so that the places they leave
// are sometimes kept open and sometimes closed up, with renames in between:
// the object list, counts and name and tag lookups always answer as lists of
// the living would (objects in creation order, a name's or tag's in the order
// they took it).
TEST_F(WorldTest, ObjectsDestroyedAFewAtATimeLeaveListsCountsAndLookupsRight) {
    std::vector<GameObject*> live;
    std::map<std::string, std::vector<GameObject*>> named;  // in the order they took the name
    std::vector<GameObject*> tagged;                        // tagged "Three", in tagging order
    auto forget = [](std::vector<GameObject*>& v, GameObject* o) {
        v.erase(std::remove(v.begin(), v.end(), o), v.end());
    };
    auto make = [&](const std::string& name, bool three) {
        GameObject* o = world().CreateGameObject(name);
        o->AddComponent<Quiet>();
        named[name].push_back(o);
        if (three) {
            o->SetTag("Three");
            tagged.push_back(o);
        }
        return o;
    };
    for (int i = 0; i < 300; ++i) live.push_back(make(i % 2 ? "odd" : "even", i % 3 == 0));
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<GameObject*> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i % 3 == static_cast<size_t>(round % 3)) {
                world().Destroy(live[i]);
                forget(named[live[i]->name()], live[i]);
                forget(tagged, live[i]);
            } else {
                kept.push_back(live[i]);
            }
        }
        kept.push_back(make(round % 2 ? "odd" : "even", true));
        if (kept.size() > 4) {
            GameObject* r = kept[kept.size() / 2];
            const std::string to = r->name() == "odd" ? "even" : "odd";
            forget(named[r->name()], r);
            r->SetName(to);
            named[to].push_back(r);
        }
        Frame();
        live = kept;

        EXPECT_EQ(world().ObjectCount(), live.size());
        std::vector<GameObject*> listed;
        for (const auto& o : world().Objects()) {
            ASSERT_NE(o, nullptr);
            listed.push_back(o.get());
        }
        EXPECT_EQ(listed, live);
        std::vector<GameObject*> found;
        for (Quiet* q : world().FindObjectsOfType<Quiet>(true)) found.push_back(q->gameObject());
        EXPECT_EQ(found, live);
        EXPECT_EQ(world().FindGameObjectsWithTag("Three"), tagged);
        EXPECT_EQ(world().FindWithTag("Three"), tagged.empty() ? nullptr : tagged.front());
        for (const char* name : {"odd", "even"})
            EXPECT_EQ(world().Find(name), named[name].empty() ? nullptr : named[name].front()) << name;
    }
    for (GameObject* o : live) world().Destroy(o);
    Frame();
    EXPECT_EQ(world().ObjectCount(), 0u);
    EXPECT_TRUE(world().Objects().empty());
    EXPECT_EQ(world().Find("odd"), nullptr);
    EXPECT_EQ(world().FindWithTag("Three"), nullptr);
    EXPECT_NE(world().CreateGameObject("odd"), nullptr);
    EXPECT_EQ(world().ObjectCount(), 1u);
}

// Tears down another object at once from its own OnDestroy.
struct TakesAlong : Component {
    Ref<GameObject> other;
    void OnDestroy() override {
        if (other) world().DestroyImmediate(other.Get());
    }
};

TEST_F(WorldTest, DestroyImmediateInsideADestroyWaitsForTheBatchToFree) {
    GameObject* a = world().CreateGameObject("a");
    GameObject* b = world().CreateGameObject("b");
    GameObject* c = world().CreateGameObject("c");
    a->AddComponent<TakesAlong>()->other = b;
    b->AddComponent<TakesAlong>()->other = c;
    Ref<GameObject> rb = b, rc = c;
    world().DestroyImmediate(a);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    EXPECT_EQ(world().ObjectCount(), 0u);
}

struct Base : Component {};
struct DerivedA : Base {};
struct DerivedB : Base {};

TEST_F(WorldTest, FindObjectsOfTypeGivesObjectsInCreationOrderAndEachObjectsOwnOrder) {
    GameObject* first = world().CreateGameObject("first");
    GameObject* second = world().CreateGameObject("second");
    GameObject* third = world().CreateGameObject("third");
    auto* b2 = second->AddComponent<DerivedB>();
    auto* a1 = first->AddComponent<DerivedA>();
    auto* a2 = second->AddComponent<DerivedA>();
    auto* base3 = third->AddComponent<Base>();
    auto* b1 = first->AddComponent<DerivedB>();  // added later, still with its object
    EXPECT_EQ(world().FindObjectsOfType<Base>(), (std::vector<Base*>{a1, b1, b2, a2, base3}));
    EXPECT_EQ(world().FindObjectsOfType<DerivedB>(), (std::vector<DerivedB*>{b1, b2}));
    EXPECT_EQ(world().FindObjectOfType<DerivedB>(), b1);
    EXPECT_EQ(world().FindObjectOfType<Updates>(), nullptr);

    first->SetActive(false);
    EXPECT_EQ(world().FindObjectsOfType<Base>(), (std::vector<Base*>{b2, a2, base3}));
    EXPECT_EQ(world().FindObjectsOfType<Base>(true), (std::vector<Base*>{a1, b1, b2, a2, base3}));
    world().Destroy(a2);
    Destroy(third);
    Frame();
    EXPECT_EQ(world().FindObjectsOfType<Base>(true), (std::vector<Base*>{a1, b1, b2}));
    GameObject* fourth = world().CreateGameObject("fourth");
    auto* a4 = fourth->AddComponent<DerivedA>();
    EXPECT_EQ(world().FindObjectsOfType<DerivedA>(true), (std::vector<DerivedA*>{a1, a4}));
    // Transforms too, one per object, first among its components.
    std::vector<Component*> all = {};
    for (Component* c : world().FindObjectsOfType<Component>(true)) all.push_back(c);
    EXPECT_EQ(all,
              (std::vector<Component*>{first->transform(), a1, b1, second->transform(), b2, fourth->transform(), a4}));
}

TEST_F(WorldTest, FindFirstObjectOfTypeStopsWhereAWalkInPlaceOrderWould) {
    GameObject* first = world().CreateGameObject("first");
    GameObject* second = world().CreateGameObject("second");
    auto* b2 = second->AddComponent<DerivedB>();
    auto* a1 = first->AddComponent<DerivedA>();
    auto* a2 = second->AddComponent<DerivedA>();
    auto* b1 = first->AddComponent<DerivedB>();
    const auto any = [](const Base*) { return true; };
    const auto notA1 = [a1](const Base* c) { return c != a1; };
    const auto none = [](const Base*) { return false; };
    EXPECT_EQ(world().FindFirstObjectOfType<Base>(any), a1);
    EXPECT_EQ(world().FindFirstObjectOfType<Base>(notA1), b1);
    EXPECT_EQ(world().FindFirstObjectOfType<DerivedA>([a1](const DerivedA* c) { return c != a1; }), a2);
    EXPECT_EQ(world().FindFirstObjectOfType<Base>(none), nullptr);
    first->SetActive(false);
    EXPECT_EQ(world().FindFirstObjectOfType<Base>(any), b2);
    EXPECT_EQ(world().FindFirstObjectOfType<Base>(any, true), a1);
}

}  // namespace
