// The items' models and the result box's trophy in a real window: the item
// menu's preview column shows the selected item's model beside the boards, a
// drop on a floor shows its item, and the result box shows the trophy of the
// achievement on its page. Without a display the in-window test skips and
// SdlItemModelsUnderXvfb runs it again under xvfb-run. With VORN_KEEP_SCREENSHOT
// set the screens are kept as <that path>-<screen>.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/AchievementSystemMessageBox.h"
#include "game/menus/home/AchievementTrophyPreview3DObjectUI.h"
#include "game/stage/DropItems.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

// Judges pictures by counting pixels rather than comparing them with stored images. Each test
// drives the game to a state, lets frames run, projects the spot of interest to a window pixel and
// takes a screenshot. It then counts pixels in a box around that spot, against a sampled backdrop,
// an earlier screenshot or a colour range. Thresholds are loose counts, so small drawing
// differences do not matter, and frames must run between a state change and its screenshot.
struct Rgb {
    int r, g, b;
};

// Reads three bytes per pixel in red, green, blue order and steps rows by pitch, which may exceed
// the width times three. There is no bounds check, so callers keep the point inside the surface.
Rgb PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
    return {p[0], p[1], p[2]};
}

// Each channel is compared on its own and the limit is inclusive: with tolerance 24, a channel
// that is 24 off still matches and one 25 off does not.
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of the box (cx +- w, cy +- h) unlike the colour `backdrop`.
int Unlike(const SDL_Surface* s, int cx, int cy, int w, int h, Rgb backdrop) {
    return sdltest::CountPixels(s, cx - w, cy - h, cx + w, cy + h, [&](int r, int g, int b) {
        return !Near({r, g, b}, backdrop, 24);
    });
}

class SdlItemModelsWindowTest : public sdltest::WindowTest {
protected:
    // The height also flips y in PixelOf, so the window must be opened at exactly this size.
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override { OpenTheWindow("vorn-item-models-window", "SdlItemModelsUnderXvfb", kWidth, kHeight); }
    // Writes the picture into the test's own folder and hands back a surface that the caller
    // frees.
    SDL_Surface* Screen(const std::string& name) { return Shot((folder->path() / (name + ".png")).string()); }
    // The window pixel (from the top left) of a world point seen by `camera`.
    static std::array<int, 2> PixelOf(const engine::Camera& camera, engine::Vector3 world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        // Screen points count y up from the bottom while surfaces count rows down from the top, so
        // y 0 becomes row 719 and y 719 becomes row 0.
        return {static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)};
    }
};

TEST_F(SdlItemModelsWindowTest, TheItemMenuPreviewShowsEachKindsModelBesideTheBoards) {
    GameMaster* hub = sdltest::ReachTopMenu(engine, *backend);
    ASSERT_NE(hub, nullptr);
    auto* ui = engine::Find("UIManeger")->GetComponent<UIManeger>();
    auto* items = engine::Find("ItemManeger")->GetComponent<ItemManeger>();
    ui->MenuButtonAllScaleOut("dummy");
    ui->ItemMenuInit();
    ASSERT_TRUE(FramesUntil(120, [&] { return ui->nowMenuNumber == 14; }));
    ASSERT_TRUE(Frames(30));
    auto* menus = engine::Find("TapEffectObjCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(menus, nullptr);

    // With no item selected the column is empty, which gives the baseline that the models are
    // measured against.
    hub->itemPreviewNumberNow = -1;
    ASSERT_TRUE(Frames(3));
    const std::array<int, 2> centre = PixelOf(*menus, hub->itemPreviewObjectPos);
    SDL_Surface* empty = Screen("empty");
    ASSERT_NE(empty, nullptr);
    // Sampling the backdrop from the screen itself avoids a fixed colour. The check below proves
    // the box is nearly uniform, so the larger count asked for later can only come from a model.
    const Rgb backdrop = PixelAt(empty, centre[0], centre[1]);
    EXPECT_LT(Unlike(empty, centre[0], centre[1], 100, 150, backdrop), 400) << "the column is free";
    SDL_FreeSurface(empty);

    for (const char* name : {"HPポーションLv1", "生命の秘薬Lv2", "再起の魂灯Lv1", "10SC(ソウルコイン)", "SPの袋",
                             "武器結晶 GⅠ", "廃塔の鍵", "世界のルーン", "ルーメンスタッフ GⅤ", "夜鴉のドレス GⅢ",
                             "古代の歯車 GⅡ", "魂の欠片 GⅠ", "宝探しの巻物", "月影のリボン", "銀縁の片眼鏡"}) {
        SCOPED_TRACE(name);
        const int id = items->GetItemIDfromitemName(name);
        // The id becomes an unsigned index below, where a negative one would turn into a huge
        // offset.
        ASSERT_GE(id, 0);
        hub->itemPreviewNumberNow = id;
        ASSERT_TRUE(Frames(3));
        const std::string& model = items->itemAllDataSheet[static_cast<size_t>(id)].Ui3DItemObject;
        // Keeps only what follows the last slash, so "a/b" gives "b". Without a slash, npos + 1
        // wraps to 0 and the whole string is used. Gear gets this kept screen too, though its
        // pixels are not counted.
        KeepScreen("preview-" + model.substr(model.rfind('/') + 1));
        // Gear is worn by the mannequin, not shown as a model of its own.
        if (items->GetItemmainCategoryFromItemID(id) == 8) continue;
        SDL_Surface* shown = Screen("shown");
        ASSERT_NE(shown, nullptr);
        EXPECT_GT(Unlike(shown, centre[0], centre[1], 100, 150, backdrop), 1500) << "the model in the column";
        SDL_FreeSurface(shown);
    }
}

TEST_F(SdlItemModelsWindowTest, ADropOnTheFloorShowsItsItemsModel) {
    ASSERT_NE(PlayFirstTowerFloor(), nullptr);
    ASSERT_TRUE(Frames(60));
    auto* items = engine::Find("ItemManeger")->GetComponent<ItemManeger>();
    engine::GameObject* cam = engine::FindWithTag("MainCamera");
    ASSERT_TRUE(items && cam);
    auto* camera = cam->GetComponent<engine::Camera>();
    // Beside the heroine, on the floor she stands on.
    engine::GameObject* her = engine::FindWithTag("Player");
    ASSERT_NE(her, nullptr);
    engine::Vector3 side = cam->transform()->Right();
    // Dropping the vertical part keeps the spot at her height, and normalizing afterwards restores
    // the full distance: (0.6, 0.8, 0) becomes (0.6, 0, 0), then (1, 0, 0), then 1.5 units
    // sideways.
    side.y = 0;
    const engine::Vector3 spot = her->transform()->Position() + engine::math::Normalize(side) * 1.5f;
    const std::array<int, 2> p = PixelOf(*camera, spot + engine::Vector3{0, 0.55f, 0});
    // Taken before the drop exists, so that the drop is the main difference between the two
    // pictures.
    SDL_Surface* before = Screen("before");
    ASSERT_NE(before, nullptr);
    engine::GameObject* drop = engine::Instantiate("Prefab/UiItem/DropItems", spot, engine::math::Identity());
    ASSERT_NE(drop, nullptr);
    // Set before any frame runs on the new object.
    drop->GetComponent<DropItems>()->itemID = items->GetItemIDfromitemName("HPポーションLv1");
    ASSERT_TRUE(Frames(3));
    KeepScreen("drop");
    SDL_Surface* after = Screen("after");
    ASSERT_NE(after, nullptr);
    int changed = 0;
    // The box is at most 80 by 80, or 6400 pixels, and is clamped to the window because PixelAt
    // does not check bounds. With p[1] at 10, rows 0 to 49 are compared.
    for (int y = std::max(0, p[1] - 40); y < std::min(kHeight, p[1] + 40); ++y)
        for (int x = std::max(0, p[0] - 40); x < std::min(kWidth, p[0] + 40); ++x)
            changed += !Near(PixelAt(before, x, y), PixelAt(after, x, y), 30);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    EXPECT_GT(changed, 600) << "around (" << p[0] << ", " << p[1] << ")";
}

TEST_F(SdlItemModelsWindowTest, TheResultBoxShowsTheTrophyOfTheAchievementOnItsPage) {
    ASSERT_NE(sdltest::ReachTopMenu(engine, *backend), nullptr);
    auto* ui = engine::Find("UIManeger")->GetComponent<UIManeger>();
    auto* save = engine::Find("SaveManeger")->GetComponent<SaveManeger>();
    auto* queue = engine::Find("UIManeger")->GetComponent<SystemMessageManeger>();
    auto* words = engine::Find("TranslattionManeger")->GetComponent<TranslattionManeger>();
    ui->MenuButtonAllScaleOut("dummy");
    ASSERT_TRUE(Frames(40));
    // Leaves just the two entries made below, so the pages are known.
    save->checkAchiveData.clear();
    queue->SystemMessageManegerInit();
    // Each pass adds one entry to the save's list and one message to the queue, keeping both in
    // the same order. The 25 point award comes first and is expected in gold, the 5 point one
    // second and in bronze.
    for (const int points : {25, 5}) {
        SaveManeger::AwardData a;
        a.awardPoint = points;
        a.awardKey = "result " + std::to_string(points);
        a.awardDescription = a.awardKey;
        save->checkAchiveData.push_back(a);
        queue->SystemMessageSet(words->TranslationMessageToLocal(a.awardDescription));
    }
    ui->ResultAchieveMessageSet();
    ASSERT_TRUE(Frames(60));
    const auto stand = engine.world().FindObjectsOfType<AchievementTrophyPreview3DObjectUI>();
    ASSERT_FALSE(stand.empty());
    // Worked out once and used for both pages, so the trophy has to stand in the same place after
    // the page turns.
    const std::array<int, 2> p = sdltest::WindowPointOf(stand.back()->gameObject());
    // The red ranges of gold and bronze overlap between 201 and 209, but green keeps them apart:
    // gold needs more than 150 and bronze less than 140. No pixel counts as both.
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && g < 210 && b < 90; };
    const auto bronze = [](int r, int g, int b) { return r > 150 && r < 210 && g > 90 && g < 140 && b < 80; };
    KeepScreen("result-gold");
    SDL_Surface* first = Screen("first");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(sdltest::CountPixels(first, p[0] - 60, p[1] - 60, p[0] + 60, p[1] + 60, gold), 400);
    SDL_FreeSurface(first);

    // Turns the page by calling the button's handler directly, without a mouse click.
    engine.world().FindObjectsOfType<AchievementSystemMessageBox>().back()->MessageNextButton();
    ASSERT_TRUE(Frames(3));
    KeepScreen("result-bronze");
    SDL_Surface* second = Screen("second");
    ASSERT_NE(second, nullptr);
    EXPECT_GT(sdltest::CountPixels(second, p[0] - 60, p[1] - 60, p[0] + 60, p[1] + 60, bronze), 400);
    // Bronze appearing is not enough: the gold trophy of the first page must also be gone.
    EXPECT_LT(sdltest::CountPixels(second, p[0] - 60, p[1] - 60, p[0] + 60, p[1] + 60, gold), 50);
    SDL_FreeSurface(second);
}

// The string has to match the fixture's class name, so rename them together. As a plain TEST it
// does not go through the fixture's SetUp.
TEST(SdlItemModelsUnderXvfb, RunsTheWindowTest) { sdltest::RunSuiteUnderXvfb("SdlItemModelsWindowTest"); }

}  // namespace
