// The world pose a transform keeps between moves, and the watchers it tells:
// whatever moves (itself, a parent, a new parent, a parent going away), the
// kept pose is the one a fresh walk up the hierarchy gives.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The pose walked up from the root, as if nothing were kept.
Matrix4 Walked(const Transform* t) {
    Matrix4 m(1.0f);
    std::vector<const Transform*> chain;
    for (; t; t = t->Parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        m = m * (glm::translate(Matrix4(1.0f), (*it)->LocalPosition()) * glm::mat4_cast((*it)->LocalRotation()) *
                 glm::scale(Matrix4(1.0f), (*it)->LocalScale()));
    return m;
}

void ExpectKeptPoseIsFresh(const Transform* t, const char* when) {
    const Matrix4 fresh = Walked(t);
    const Matrix4 kept = t->LocalToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(kept[c][r], fresh[c][r], 1e-4f) << when;
    const Vector3 p = t->Position();
    EXPECT_NEAR(p.x, fresh[3][0], 1e-4f) << when;
    EXPECT_NEAR(p.y, fresh[3][1], 1e-4f) << when;
    EXPECT_NEAR(p.z, fresh[3][2], 1e-4f) << when;
    Quaternion q{1, 0, 0, 0};
    for (const Transform* a = t; a; a = a->Parent()) q = a->LocalRotation() * q;
    EXPECT_NEAR(std::abs(glm::dot(t->Rotation(), q)), 1.0f, 1e-5f) << when;
}

struct Spy : TransformWatcher {
    int told = 0;
    void TransformChanged() override { ++told; }
};

struct TransformTest : ::testing::Test {
    Engine engine;
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        return engine.world().CreateGameObject(name, parent);
    }
};

TEST_F(TransformTest, KeptWorldPoseFollowsEveryKindOfMove) {
    Transform* root = Make("root")->transform();
    Transform* mid = Make("mid", root)->transform();
    Transform* leaf = Make("leaf", mid)->transform();
    Transform* other = Make("other")->transform();
    mid->SetLocalPosition({1, 2, 3});
    leaf->SetLocalPosition({0, 0, 2});
    ExpectKeptPoseIsFresh(leaf, "built");

    struct Move {
        const char* name;
        void (*apply)(Transform* root, Transform* mid, Transform* leaf, Transform* other);
    };
    const Move moves[] = {
        {"root moved",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetPosition({5, 0, -1});
         }},
        {"root turned",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetEulerAngles({0, 90, 0});
         }},
        {"mid scaled",
         [](Transform*, Transform* m, Transform*, Transform*) {
             m->SetLocalScale({2, 1, 0.5f});
         }},
        {"leaf turned",
         [](Transform*, Transform*, Transform* l, Transform*) {
             l->Rotate({10, 20, 30});
         }},
        {"mid reparented",
         [](Transform*, Transform* m, Transform*, Transform* o) {
             o->SetPosition({-3, 4, 0});
             m->SetParent(o);
         }},
        {"new parent moved",
         [](Transform*, Transform*, Transform*, Transform* o) {
             o->Translate({1, 1, 1});
         }},
        {"mid to the root", [](Transform*, Transform* m, Transform*, Transform*) { m->SetParent(nullptr, false); }},
    };
    for (const Move& m : moves) {
        (void)leaf->LocalToWorldMatrix();  // kept before the move
        (void)leaf->Position();
        m.apply(root, mid, leaf, other);
        ExpectKeptPoseIsFresh(leaf, m.name);
        ExpectKeptPoseIsFresh(mid, m.name);
    }
}

// Makes a child while it is being destroyed: the child outlives it at the root.
struct Spawner : Component {
    Ref<GameObject> made;
    void OnDestroy() override {
        made = world().CreateGameObject("orphan", transform());
        made->transform()->SetLocalPosition({0, 1, 0});
        (void)made->transform()->LocalToWorldMatrix();  // kept while it still hangs under its parent
    }
};

TEST_F(TransformTest, AChildLeftAtTheRootByItsDestroyedParentIsWhereItsLocalPoseSays) {
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->AddComponent<Spawner>();
    engine.world().DestroyImmediate(parent);
    GameObject* orphan = engine.world().Find("orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->transform()->Parent(), nullptr);
    ExpectKeptPoseIsFresh(orphan->transform(), "orphaned");
    EXPECT_EQ(orphan->transform()->Position(), (Vector3{0, 1, 0}));
}

TEST_F(TransformTest, WatchersHearMovesReparentingAndLayerChangesUntilEitherSideGoes) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent->transform());
    Spy a, b;
    child->transform()->AddWatcher(&a);
    child->transform()->AddWatcher(&b);
    EXPECT_EQ(a.Watched(), child->transform());

    child->transform()->SetLocalPosition({1, 0, 0});
    parent->transform()->SetPosition({0, 2, 0});
    child->transform()->SetParent(nullptr);
    child->SetLayer(5);
    child->SetLayer(5);  // no change, nothing told
    EXPECT_EQ(a.told, 4);
    EXPECT_EQ(b.told, 4);

    Transform::RemoveWatcher(&a);
    child->transform()->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(a.told, 4);
    EXPECT_EQ(b.told, 5);

    // The transform goes first: the watcher is left watching nothing.
    engine.world().DestroyImmediate(child);
    EXPECT_EQ(b.Watched(), nullptr);
    {
        Spy c;
        parent->transform()->AddWatcher(&c);
    }  // and the watcher goes first: the transform forgets it
    parent->transform()->SetPosition({0, 0, 0});
}

// What a move changes: the version of the moved transform and of everything
// below it, however deep, and nothing else; the kept world pose deep down
// follows a move far up.
TEST_F(TransformTest, AMoveChangesTheVersionsBelowItAndNoOtherOnes) {
    Transform* root = Make("root")->transform();
    Transform* mid = Make("mid", root)->transform();
    Transform* leaf = Make("leaf", mid)->transform();
    Transform* sibling = Make("sibling", root)->transform();
    Transform* other = Make("other")->transform();
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 2, 0});
    Transform* all[] = {root, mid, leaf, sibling, other};

    struct Case {
        const char* what;
        void (*apply)(Transform* root, Transform* mid, Transform* leaf, Transform* other);
        bool changes[5];  // root, mid, leaf, sibling, other
    };
    const Case cases[] = {
        {"grandparent moved",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetPosition({3, 0, 0});
         },
         {true, true, true, true, false}},
        {"grandparent turned",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetEulerAngles({0, 45, 0});
         },
         {true, true, true, true, false}},
        {"grandparent scaled",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetLocalScale({2, 2, 2});
         },
         {true, true, true, true, false}},
        {"parent moved",
         [](Transform*, Transform* m, Transform*, Transform*) {
             m->Translate({0, 0, 1});
         },
         {false, true, true, false, false}},
        {"leaf moved",
         [](Transform*, Transform*, Transform* l, Transform*) {
             l->SetLocalPosition({0, 3, 0});
         },
         {false, false, true, false, false}},
        {"parent reparented",
         [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o); },
         {false, true, true, false, false}},
        {"old grandparent moved",
         [](Transform* r, Transform*, Transform*, Transform*) {
             r->SetPosition({0, 0, 0});
         },
         {true, false, false, true, false}},
        {"new grandparent moved",
         [](Transform*, Transform*, Transform*, Transform* o) {
             o->SetPosition({0, -1, 0});
         },
         {false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        uint64_t before[5];
        for (int i = 0; i < 5; ++i) {
            (void)all[i]->LocalToWorldMatrix();  // kept before the move
            (void)all[i]->Position();
            (void)all[i]->Rotation();
            before[i] = all[i]->Version();
        }
        c.apply(root, mid, leaf, other);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(all[i]->Version() != before[i], c.changes[i]) << c.what << ", transform " << i;
            ExpectKeptPoseIsFresh(all[i], c.what);
        }
    }
}

// Counts its change hook calls: a transform type with a hook of its own.
struct HookedTransform : Transform {
    int calls = 0;
    void OnTransformChanged() override { ++calls; }
};

// Watchers and change hooks deep down, among transforms no one listens to, are
// told of every move above them, also once their subtree hangs somewhere else.
TEST_F(TransformTest, ListenersDeepDownHearMovesFarAboveThemWhereverTheirSubtreeHangs) {
    Transform* root = Make("root")->transform();
    for (int i = 0; i < 3; ++i) Make("quiet", root);
    Transform* arm = Make("arm", root)->transform();
    Transform* hand = Make("hand", arm)->transform();
    Transform* finger = Make("finger", hand)->transform();
    Make("quiet", hand);
    Spy deep;
    finger->AddWatcher(&deep);

    root->SetPosition({1, 0, 0});
    EXPECT_EQ(deep.told, 1) << "a watcher three levels down";

    // A subtree with a watcher in it, built apart, then hung under a quiet parent.
    Transform* loose = Make("loose")->transform();
    Transform* looseChild = Make("looseChild", loose)->transform();
    Spy hung;
    looseChild->AddWatcher(&hung);
    Transform* quietParent = root->GetChild(0);
    loose->SetParent(quietParent);
    EXPECT_EQ(hung.told, 1) << "hung under a new parent";
    root->SetPosition({2, 0, 0});
    EXPECT_EQ(hung.told, 2) << "its new grandparent moved";
    EXPECT_EQ(deep.told, 2);

    // Moved away: the old parents no longer reach it, the new one does.
    hand->SetParent(nullptr);
    EXPECT_EQ(deep.told, 3);
    arm->SetPosition({0, 5, 0});
    EXPECT_EQ(deep.told, 3) << "its old parent moved";
    Transform* newParent = Make("newParent")->transform();
    hand->SetParent(newParent);
    newParent->SetPosition({0, 0, 4});
    EXPECT_EQ(deep.told, 5) << "hung again, then its new parent moved";

    // A transform type with a change hook, made under a quiet parent by
    // replacing the plain one there.
    Transform* base = Make("base")->transform();
    GameObject* panel = Make("panel", Make("mid", base)->transform());
    auto* hooked = panel->AddComponent<HookedTransform>();
    const int calls = hooked->calls;
    base->SetPosition({1, 1, 1});
    EXPECT_EQ(hooked->calls, calls + 1) << "a hook two levels down";
    ExpectKeptPoseIsFresh(hooked, "hooked transform after its grandparent moved");
}

}  // namespace
