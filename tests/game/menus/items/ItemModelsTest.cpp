// The items' 3D models: every row of the item sheet has one, sized for the item
// menu's preview frame; the preview shows it to the menus' 3D camera, and a drop
// on the floor shows it, shrunk to a pickup, to the world's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AnimatedLoot.h"
#include "game/fx/EffectManeger.h"
#include "game/menus/items/ItemMenuItemPreview3DObjectUI.h"
#include "game/stage/DropItems.h"
#include "game/stage/DropItemsArenaTreasure.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// A null root gives an empty list, so the callers' checks for emptiness cover a missing object as
// well.
std::vector<engine::MeshRenderer*> Renderers(engine::GameObject* root) {
    return root ? root->GetComponentsInChildren<engine::MeshRenderer>() : std::vector<engine::MeshRenderer*>{};
}

// Needs at least one renderer, since the union starts from the first one's box. Adding the two
// opposite corners of each box is enough: boxes spanning 0 to 1 and 2 to 3 in height give 0 to 3,
// centred on 1.5.
engine::Bounds BoundsOf(const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Bounds all = renderers.front()->WorldBounds();
    for (const engine::MeshRenderer* r : renderers) {
        const engine::Bounds b = r->WorldBounds();
        all.Encapsulate(b.min());
        all.Encapsulate(b.max());
    }
    return all;
}

engine::Camera* CameraOn(const char* name) {
    engine::GameObject* o = engine::Find(name);
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

// Adds no state of its own. The tests share the free helpers above: collect the renderers under an
// object, merge their world boxes, and compare the result with what a camera can show.
class ItemModelsTest : public gametest::TopMenuTest {};

TEST_F(ItemModelsTest, EveryItemHasAModelForTheMenusCameraThatFitsThePreviewFrame) {
    const int count = static_cast<int>(items->itemAllDataSheet.size());
    // Ids are row indices of the sheet. Without this guard an unloaded sheet would skip the loop
    // and the test would pass without checking a model.
    ASSERT_GT(count, 100);
    for (int id = 0; id < count; ++id) {
        const std::string path = items->GetPreviewItemObject(id);
        ASSERT_FALSE(path.empty()) << "item " << id << " has no model";
        engine::GameObject* model = engine::Instantiate(path);
        ASSERT_NE(model, nullptr) << path;
        const auto renderers = Renderers(model);
        ASSERT_FALSE(renderers.empty()) << path;
        for (const engine::MeshRenderer* r : renderers) {
            EXPECT_EQ(r->gameObject()->layer(), EffectManeger::kEffectLayer) << path << " " << r->name();
            EXPECT_TRUE(r->mesh) << path << " " << r->name();
        }
        // The preview frame is 10 units tall; weapons and armour stand on their
        // origin, because the preview lowers them by 1.5.
        const engine::Bounds b = BoundsOf(renderers);
        // The longest side is used so that the limits hold whichever way a model lies: a blade of
        // 0.3 by 2.8 by 0.1 counts as 2.8.
        const float longest = std::max({b.size().x, b.size().y, b.size().z});
        EXPECT_GE(longest, 1.2f) << path;
        EXPECT_LE(longest, 3.6f) << path;
        // Main category 5 holds the weapons and armour. One reaching from 0 to 3 spans -1.5 to 1.5
        // once the preview has lowered it, so it ends up centred like the other items.
        if (items->GetItemmainCategoryFromItemID(id) == 5) {
            EXPECT_GT(b.min().y, -0.2f) << path;
            EXPECT_GT(b.max().y, 2.4f) << path;
        } else {
            EXPECT_LT(std::abs(b.center.y), 0.6f) << path << " is not centred";
        }
        engine::Destroy(model);
    }
}

TEST_F(ItemModelsTest, TheItemMenuPreviewShowsTheSelectedItemsModelToTheMenusCamera) {
    hub->itemMenuSelectTag = 0;
    ui->ItemMenuInit();
    Run(0.5);
    engine::GameObject* part = engine::Find("ItemMenuItemPreview3D(Clone)");
    auto* preview = part ? part->GetComponentInChildren<ItemMenuItemPreview3DObjectUI>() : nullptr;
    ASSERT_NE(preview, nullptr);
    engine::Camera* menus = CameraOn("TapEffectObjCamera");
    ASSERT_NE(menus, nullptr);
    const int potion = items->GetItemIDfromitemName("HPポーションLv1");
    const int sword = items->GetItemIDfromitemName("ノクスブレイド GⅠ");
    // One item of each kind, since only the sword is lowered by the preview. The second pass also
    // checks that a new selection replaces the model already shown.
    for (const int id : {potion, sword}) {
        hub->itemPreviewNumberNow = id;
        Step();
        engine::GameObject* shown = preview->oldPreviewObj.Get();
        ASSERT_NE(shown, nullptr) << id;
        // Being a child of the preview is what makes the model move with it.
        EXPECT_TRUE(shown->transform()->IsChildOf(preview->transform()));
        const auto renderers = Renderers(shown);
        ASSERT_FALSE(renderers.empty()) << id;
        // A model on a layer outside the camera's mask would exist and pass the size checks, yet
        // never be seen.
        for (const engine::MeshRenderer* r : renderers) EXPECT_TRUE(menus->DrawsLayer(r->gameObject()->layer()));
        // Within the camera's ten units, round the preview's anchor.
        const engine::Bounds b = BoundsOf(renderers);
        const engine::Vector3 anchor = hub->itemPreviewObjectPos;
        EXPECT_LT(std::abs(b.center.y - anchor.y), 1.0f) << id;
        // Heights are taken relative to the camera, whose ten units reach 5 above and 5 below it.
        EXPECT_LT(b.max().y - menus->transform()->Position().y, 5.0f) << id;
        EXPECT_GT(b.min().y - menus->transform()->Position().y, -5.0f) << id;
    }
    hub->itemPreviewNumberNow = -1;
    Step();
    EXPECT_EQ(preview->oldPreviewObj.Get(), nullptr);
}

TEST_F(ItemModelsTest, ADropShowsTheItemsModelAsAPickupToTheWorldsCamera) {
    engine::Camera* world = CameraOn("Main Camera");
    ASSERT_NE(world, nullptr);
    const int potion = items->GetItemIDfromitemName("HPポーションLv1");
    const int staff = items->GetItemIDfromitemName("ルーメンスタッフ GⅢ");
    struct Case {
        const char* path;
        int id;
    };
    // The staff is there because weapon models are the tall ones: the first test demands a top
    // above 2.4, which would break the 1.6 limit below if the drop did not shrink it.
    for (const Case c : {Case{"Prefab/UiItem/DropItems", potion}, Case{"Prefab/UiItem/DropItems", staff},
                         Case{"Prefab/UiItem/DropItemsArenaTreasure", potion}}) {
        // Placed at height 0, so the world bounds read directly as heights above the floor.
        engine::GameObject* drop = engine::Instantiate(c.path, engine::Vector3{40, 0, 40}, engine::math::Identity());
        ASSERT_NE(drop, nullptr) << c.path;
        // The id goes in before the first frame runs, so that the drop has it when it builds its
        // model. Whichever of the two components the prefab carries receives it.
        if (auto* d = drop->GetComponent<DropItems>()) d->itemID = c.id;
        if (auto* d = drop->GetComponent<DropItemsArenaTreasure>()) d->itemID = c.id;
        Step();
        // Both kinds of drop hang the model under a child of this same name; renaming it on one
        // side only would fail here.
        engine::Transform* holder = drop->transform()->Find(DropItems::kHolderName);
        ASSERT_NE(holder, nullptr) << c.path;
        const auto renderers = Renderers(holder->gameObject());
        ASSERT_FALSE(renderers.empty()) << c.path << " " << c.id;
        for (const engine::MeshRenderer* r : renderers) {
            EXPECT_EQ(r->gameObject()->layer(), drop->layer()) << r->name();
            EXPECT_TRUE(world->DrawsLayer(r->gameObject()->layer())) << r->name();
        }
        // A pickup above the floor, smaller than the heroine's knee-to-shoulder.
        const engine::Bounds b = BoundsOf(renderers);
        EXPECT_GT(b.min().y, 0.0f) << c.path << " " << c.id;
        EXPECT_LT(b.max().y, 1.6f) << c.path << " " << c.id;
        EXPECT_GT(b.size().y, 0.3f) << c.path << " " << c.id;
        // The drop is removed and a frame run before the next case, which uses the same spot.
        engine::Destroy(drop);
        Step();
    }
}

TEST_F(ItemModelsTest, ADropFloatsAndTurnsAndHoldsStillWhileItsAnimatorIsFrozen) {
    engine::GameObject* drop =
        engine::Instantiate("Prefab/UiItem/DropItems", engine::Vector3{40, 0, 40}, engine::math::Identity());
    ASSERT_NE(drop, nullptr);
    drop->GetComponent<DropItems>()->itemID = items->GetItemIDfromitemName("HPポーションLv1");
    Step(2);
    auto* loot = drop->GetComponent<AnimatedLoot>();
    auto* animator = drop->GetComponent<engine::Animator>();
    ASSERT_TRUE(loot && animator);
    EXPECT_TRUE(animator->GetBool("drop"));
    EXPECT_TRUE(animator->GetBool("rotate"));
    engine::Transform* holder = drop->transform()->Find(DropItems::kHolderName);
    ASSERT_NE(holder, nullptr);
    // Local values are sampled, so only the holder's own motion within the drop counts, not a
    // movement of the drop itself.
    const auto pose = [&] { return std::make_pair(holder->LocalRotation(), holder->LocalPosition().y); };
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.9999 means a turn of about 1.6 degrees. The absolute value is needed because a quaternion
    // and its negative are the same rotation. Either a turn or a change in height is enough.
    const auto moved = [](const auto& a, const auto& b) {
        return std::abs(glm::dot(a.first, b.first)) < 0.9999f || std::abs(a.second - b.second) > 1e-4f;
    };
    auto before = pose();
    Run(0.5);
    EXPECT_TRUE(moved(before, pose())) << "turning and bobbing";
    // The full inventory's refusal freezes it, and the bounce's end lets it go on.
    loot->AnimationSpeedZero();
    // Sampled again after the freeze, because the earlier pose is half a second old and would
    // count as moved even if the drop now stood still.
    before = pose();
    Run(0.5);
    EXPECT_FALSE(moved(before, pose())) << "frozen";
    loot->AnimationPlay();
    Run(0.5);
    EXPECT_TRUE(moved(before, pose())) << "going on";
    // It stays a pickup above the floor while it bobs.
    EXPECT_GT(holder->Position().y, 0.1f);
    // Tests the holder's pivot in world space at one moment of the bobbing, not the model's
    // bounds.
    EXPECT_LT(holder->Position().y, 0.5f);
}

}  // namespace
