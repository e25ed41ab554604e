// The help buttons of the selection, item and achievement screens: each lays
// its screen's help board over the screen with the help text, translated, in
// the system message queue, and puts the help badge away until it closes.
#include <initializer_list>

#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

// The button methods only choose text lines and a board name; HelpShow does the rest. It resets
// the shared message, translates and joins the lines, queues the result and then adds the board.
// Two screens choose by state: the world selection by whether the rune is owned, the item screen
// by its open tab.
ENGINE_REGISTER(UIManeger) {
    r.Method("HomeMenuOperationGuide", &UIManeger::HomeMenuOperationGuide);
    r.Method("DungeonExploreHelp", &UIManeger::DungeonExploreHelp);
    r.Method("DungeonExploreAreaHelp", &UIManeger::DungeonExploreAreaHelp);
    r.Method("DeepArenaHelp", &UIManeger::DeepArenaHelp);
    r.Method("DeepArenaInformationHelp", &UIManeger::DeepArenaInformationHelp);
    r.Method("WorldSelectHelp", &UIManeger::WorldSelectHelp);
    r.Method("ItemSelectMenuHelp", &UIManeger::ItemSelectMenuHelp);
    r.Method("AchievementRecordHelp", &UIManeger::AchievementRecordHelp);
}

namespace {
// Shared by the dungeon and arena helps. The whole sentence is what the translator receives, so
// rewording it changes what is looked up.
constexpr const char* kLevelWarning =
    "モンスターのレベルは、プレイヤーのレベルによって上がっていくので、油断しないでね！";
// Closes both the weapon and the armour help.
constexpr const char* kToWorkshop = "装備の再生などができる合成工房へはここから移動しよう。";
}  // namespace

// Old text is dropped and the queue reset before anything new is set. The badge flag cleared here
// is raised again by HomeMenuInit. A missing board or queue is skipped without stopping the rest.
void UIManeger::HelpBegin() {
    helpMessage.clear();
    if (BlackBoard* board = Board()) board->budButtonFlag = false;
    if (SystemMessageManeger* queue = SystemMessageManegerScript.Get()) queue->SystemMessageManegerInit();
}

// Lines are translated one by one and joined afterwards, so the translator never sees the line
// breaks added here. Two lines A and B give "A\nB", with no break at the end. Without a translator
// the Japanese source text is shown as it is.
void UIManeger::HelpShow(std::initializer_list<const char*> lines, const char* helpBoard) {
    HelpBegin();
    TranslattionManeger* tr = translattionManeger.Get();
    bool first = true;
    for (const char* line : lines) {
        if (!first) helpMessage += "\n";
        helpMessage += tr ? tr->TranslationMessageToLocal(line) : std::string(line);
        first = false;
    }
    // The joined text goes in as a single message, before the board is added. Without a queue the
    // board still opens.
    if (SystemMessageManeger* queue = SystemMessageManegerScript.Get()) queue->SystemMessageSet(helpMessage);
    HelpPartsAdd(helpBoard);
}

void UIManeger::HomeMenuOperationGuide() {
    HelpShow({"ここはホームメニュー!",
              "ここからさまざまなモードへ移動できるんだ。上下にスライドさせてメニューを選択してね。"},
             "HelpBoardPartsHomeMenuScene");
}

void UIManeger::DungeonExploreHelp() {
    HelpShow({"ここに並んでいるメニューを上下にスライドさせて、探索したいダンジョンを決めてね。", kLevelWarning},
             "HelpBoardPartsDungeonSelectMenuScene");
}

void UIManeger::DungeonExploreAreaHelp() {
    HelpShow({"ここを左右にスライドさせるとプレイエリアを選べるよ。"}, "HelpBoardPartsDungeonAreaSelectMenuScene");
}

void UIManeger::DeepArenaHelp() {
    HelpShow({"ここに並んでいるメニューを上下にスライドさせて、参戦するアリーナを選択してね。", kLevelWarning},
             "HelpBoardPartsDeepArenaMenuScene");
}

void UIManeger::DeepArenaInformationHelp() {
    HelpShow({"アリーナには時間制限やアイテム利用などの制限があるものがあるよ。戦う前に確認しておこう。"},
             "HelpBoardPartsDeepArenaInformationMenuScene");
}

// A player who owns the rune is told how to use it; everyone else gets the general help on
// choosing a world.
void UIManeger::WorldSelectHelp() {
    ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
    // A missing item manager and an unknown name both end as a negative ID, which leads to the
    // general help without asking for a count.
    const int rune = items ? items->GetItemIDfromitemName(kWorldRuneItem) : -1;
    if (items && rune >= 0 && items->GetItemCountFromItemID(rune) != 0)
        HelpShow({"「世界のルーン」を使うとワールドレベルをプレイヤーレベルまで引き上げられるよ。",
                  "適正レベルの敵と戦うことで効率よくSPを稼げるんだ。"},
                 "HelpBoardPartsWorldLevelUpScene");
    else
        HelpShow({"ここを左右にスライドさせてプレイするワールドを選ぼう。",
                  "ワールド情報にどんなダンジョンがあるか名前だけは分かるようになってるよ。"},
                 "HelpBoardPartsWorldSelectMenuScene");
}

void UIManeger::ItemSelectMenuHelp() {
    const GameMaster* hub = gameMasterScript.Get();
    // Without a hub the tag becomes -1 and falls to the default case. By their texts, tags 0 to 3
    // are the item box, weapons, armour and gear; weapons and armour share one board, the box and
    // gear another.
    switch (hub ? hub->itemMenuSelectTag : -1) {
        case 0:
            HelpShow({"所持ボックスではアイテムの詳細を見たり捨てることができるんだ。",
                      "武器とアーマーはそれぞれのアイコンが書かれているタグを押すと確認できるよ。"},
                     "HelpBoardPartsItemSelectMenuScene");
            break;
        case 1:
            HelpShow({"武器はここで装備する必要があるので注意してね。", "強化では武器のレベルアップができるよ。",
                      kToWorkshop},
                     "HelpBoardPartsItemSelectMenuWeaponArmorScene");
            break;
        case 2:
            HelpShow({"アーマーはここで装備する必要があるので注意してね。",
                      "強化ではアーマーのレベルアップができるよ。", kToWorkshop},
                     "HelpBoardPartsItemSelectMenuWeaponArmorScene");
            break;
        case 3:
            HelpShow({"ギアアイテムはヘッドとバックの二か所に装備することができるよ。"},
                     "HelpBoardPartsItemSelectMenuScene");
            break;
        // An unknown tag still clears the previous help text, but no new message or board follows.
        default: HelpBegin(); break;
    }
}

void UIManeger::AchievementRecordHelp() {
    HelpShow(
        {"ここを左右にスライドさせると実績を確認できるよ。", "実績を解除してもらえるアイテムはここで受け取ってね。"},
        "HelpBoardPartsAchievementScene");
}
