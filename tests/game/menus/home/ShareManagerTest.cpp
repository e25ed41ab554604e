// The share buttons on the real main scene, through the desktop share that
// leaves each share as files in a folder: the text, the hashtag and the path
// of the capture, for a tower victory, an arena reward, the pause menu and the
// item screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FolderShare.h"
#include "engine/services/Services.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/PostButtonItemShareMenu.h"
#include "game/menus/home/ShareManager.h"
#include "game/menus/home/ShareSettings.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Presses the share buttons of a running main scene and reads what reached the share service.
// SetUp boots, fetches the managers, reaches the top menu and only then puts in a service that
// writes into the test's own folder. A push does not share at once: the capture is made first, so
// each test step pushes, runs some frames and then compares Last, or the written file, with a text
// built from the same translations and store address the game uses. Shares are numbered in order,
// so the sequence of pushes matters.
class ShareManagerTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        // These checks pass a failure inside the called method on to here; a plain call would
        // carry on with managers that were never found.
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        tr = On<TranslattionManeger>("TranslattionManeger");
        share = On<ShareManager>("UIManeger");
        ASSERT_TRUE(hub && ui && save && tr && share);
        ASSERT_TRUE(ReachTopMenu());
        // Set after the boot, so this service receives every share of the test and its first file
        // is number 1.
        engine::Services::Get().SetShare(std::make_unique<engine::FolderShare>(dir / "share"));
    }
    // The text file of share number `n` (1-based): the text, then the link text.
    std::string SharedFile(int n) const {
        char name[32];
        // Four digits with leading zeros: share 1 is in share-0001.txt.
        std::snprintf(name, sizeof name, "share-%04d.txt", n);
        // Read as bytes, so line ends and the Japanese text are compared exactly as written.
        std::ifstream in(dir / "share" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const engine::ShareService::Record* Last() const { return engine::ShareService::Get().Last(); }
    // Built from the component's own address, so the expected text follows the shipped setting
    // when that changes.
    std::string Store() const { return "【Mobile】" + share->storeAddress + "\n"; }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    TranslattionManeger* tr = nullptr;
    ShareManager* share = nullptr;
};

TEST_F(ShareManagerTest, TheResultSharesNameTheTowerOrTheArena) {
    EXPECT_FALSE(share->storeAddress.empty()) << "the shipped setting gives the store line its address";
    const std::string image = engine::DataFolder::Path() + "/image.png";

    // A tower victory.
    hub->nowPLayDungeonName = "RuinedSpire";
    // With a stage name other than the arena's, the text takes its place name from the tower
    // chosen here.
    ui->SelectTowerNumber = 0;
    const std::string tower = tr->TranslationMessageToLocal(ui->StageAreaNameGet(0));
    ASSERT_FALSE(tower.empty());
    ui->ResultPostShareButtonPush();
    Run(0.1);
    EXPECT_EQ(Last(), nullptr) << "the capture comes first";
    // Now 0.6 s after the push: the capture is done and the share has gone out.
    Run(0.5);
    ASSERT_TRUE(Last());
    // Heading and place are separated by a full-width space, U+3000, which an ordinary space would
    // not match.
    const std::string victory = tr->TranslationMessageToLocal("勝利！") + "\u3000" + tower + "\n" + Store();
    EXPECT_EQ(Last()->text, victory);
    EXPECT_EQ(Last()->linkText, "#Vornhollow");
    EXPECT_EQ(Last()->imagePath, image);
    // The text already ends with a line break and the file adds another before the hashtag, so an
    // empty line lies between them.
    EXPECT_EQ(SharedFile(1), victory + "\n#Vornhollow\n");
    // Shown once for the share and hidden again when it is over; one left showing would fail the
    // next line.
    EXPECT_EQ(engine::ShareService::Get().busyIndicatorShowCount(), 1);
    EXPECT_FALSE(engine::ShareService::Get().busyIndicatorShown());
    EXPECT_EQ(engine::ShareService::Get().busyIndicatorStyle(), ShareManager::kSmallBusyStyle);

    // An arena reward uses the arena's name.
    hub->nowPLayDungeonName = "ArenaStage";
    // The stage name set above makes the text use the arena list, at this index, even though a
    // tower is still selected.
    hub->nowArenaStageNumber = 0;
    const std::string arena = tr->TranslationMessageToLocal(save->ArenaBattleStageNameGet(0));
    ASSERT_FALSE(arena.empty());
    ui->ResultRewartdPostShareButtonPush();
    Run(0.6);
    const std::string reward = tr->TranslationMessageToLocal("報酬獲得！") + "\u3000" + arena + "\n" + Store();
    EXPECT_EQ(Last()->text, reward);
    EXPECT_EQ(SharedFile(2), reward + "\n#Vornhollow\n");

    // The pause menu's share: a single space, the same hashtag and capture.
    auto* pause = On<PauseMenuManeger>("PauseMenuManeger");
    ASSERT_TRUE(pause);
    // The pause menu holds this same manager, so calling it directly takes the path of that menu's
    // button.
    EXPECT_EQ(pause->shareManagerScript.Get(), share);
    share->OnShare();
    // Long enough here, whereas the tower's share was still waiting after the same 0.1 s.
    Run(0.1);
    EXPECT_EQ(Last()->text, " ");
    EXPECT_EQ(Last()->linkText, "#Vornhollow");
    EXPECT_EQ(Last()->imagePath, image);

    // The item screens' button: the game's title.
    engine::GameObject* button = engine::Engine::Current().world().CreateGameObject("ShareButton");
    auto* item = button->AddComponent<PostButtonItemShareMenu>();
    // The new component gets a frame to find the share manager, which is checked before the push.
    Step();
    ASSERT_EQ(item->ShareManagerScript.Get(), share);
    item->ItemDetailPostShareButtonPush();
    Run(0.6);
    EXPECT_EQ(Last()->text, tr->TranslationMessageToLocal("ヴォルンホロウ") + "\n" + Store());
    // One record per push: tower, arena, pause menu and item. A push shared twice would show here.
    EXPECT_EQ(engine::ShareService::Get().Records().size(), 4u);
}

// Needs no scene, only the parser. A missing address is a valid setting and gives no error, while
// a wrong type, a space, a line break, a misspelled key or a wrong document gives an empty address
// and at least one error.
TEST(ShareSettingsTest, TheStoreAddressIsAPlainWebAddressOrNothing) {
    struct Case {
        const char* json;
        const char* address;
        bool problem;
    };
    const Case cases[] = {
        {R"({"storeAddress": "https://example.org/game"})", "https://example.org/game", false},
        {R"({})", "", false},
        {R"({"storeAddress": 7})", "", true},
        {R"({"storeAddress": "two words"})", "", true},
        {R"({"storeAddress": "line\nbreak"})", "", true},
        {R"({"storeAddres": "https://example.org"})", "", true},
        {R"([1, 2])", "", true},
        {"not json", "", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const ShareSettings s = ShareSettings::Parse(c.json, "settings/share", &errors);
        EXPECT_EQ(s.storeAddress, c.address) << c.json;
        EXPECT_EQ(!errors.empty(), c.problem) << c.json;
        // Finding the prefix at position 0 means that the message starts with the name of the
        // setting it is about.
        for (const std::string& e : errors) EXPECT_EQ(e.rfind("settings/share: ", 0), 0u) << e;
    }
    std::vector<std::string> errors;
    // 600 characters with neither space nor line break are still refused, with exactly one
    // message. The list of errors is a fresh one, so the count belongs to this call alone.
    EXPECT_TRUE(ShareSettings::Parse(R"({"storeAddress": ")" + std::string(600, 'a') + "\"}", "s", &errors)
                    .storeAddress.empty());
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
