#include "game/data/TranslattionManeger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameMaster.h"

namespace {

using Kind = engine::Resources::Kind;

constexpr const char* kSheet = "EN,JP,KOR,CHN,CHNH\n"
                               "Message,メッセージ,메시지,消息,訊息\n"
                               "World Rune,世界のルーン,세계의 룬,世界符文,世界符文,extra field\n"
                               "Short,短い\n"
                               "Second,メッセージ,두번째,第二,第二";

class TranslattionManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the texts given here exist.
        oldRoot = engine::Resources::Get().Root();
        engine::Resources::Get().SetRoot("");
        Use(kSheet);
    }
    void TearDown() override {
        engine.reset();
        engine::Resources::Get().ClearMemory();
        engine::Resources::Get().SetRoot(oldRoot);
    }

    void Use(const std::string& sheet) {
        engine::Resources::Get().ClearMemory();
        engine::Resources::Get().AddMemory(TranslattionManeger::kSheetPath, Kind::Text, sheet);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        hub = engine->world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);  // only its language field is needed
        tm = engine->world().CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    }

    std::filesystem::path oldRoot;
    std::unique_ptr<engine::Engine> engine;
    GameMaster* hub = nullptr;
    TranslattionManeger* tm = nullptr;
};

// Lookups answer from creation on: the sheet is read before any Start runs.
TEST_F(TranslattionManegerTest, AnswersEachLanguageFromCreation) {
    struct Case {
        int country;
        const char* local;
        const char* doubled;
    };
    const Case cases[] = {
        {0, "Message", "メッセージ"},  // English players see the Japanese second line
        {1, "メッセージ", "メッセージ"}, {2, "메시지", "메시지"}, {3, "消息", "消息"}, {4, "訊息", "訊息"},
    };
    for (const Case& c : cases) {
        hub->country = c.country;
        EXPECT_EQ(tm->TranslationMessageToLocal("メッセージ"), c.local) << c.country;
        EXPECT_EQ(tm->TranslationMessageToLocalDouble("メッセージ"), c.doubled) << c.country;
        EXPECT_EQ(tm->transAns, c.doubled);
        EXPECT_EQ(tm->TranslationMessageToEng("メッセージ"), "Message");
    }
}

TEST_F(TranslattionManegerTest, MissingTextsAndOddRows) {
    hub->country = 2;
    EXPECT_EQ(tm->TranslationMessageToLocal("無い"), "翻訳ERR!:無い");
    EXPECT_EQ(tm->TranslationMessageToLocalDouble("無い"), "翻訳ERR!:無い");
    EXPECT_EQ(tm->TranslationMessageToEng("無い"), "翻訳ERR!:無い");
    // A sixth field is ignored; a row of two fields is no row; the first of two
    // rows with one Japanese text stays.
    EXPECT_EQ(tm->TranslationMessageToLocal("世界のルーン"), "세계의 룬");
    EXPECT_EQ(tm->TranslationMessageToLocal("短い"), "翻訳ERR!:短い");
    EXPECT_EQ(tm->TranslationMessageToLocal("メッセージ"), "메시지");
    // The header line is an ordinary row keyed by its second field.
    EXPECT_EQ(tm->TranslationMessageToLocal("JP"), "KOR");
}

TEST_F(TranslattionManegerTest, UnknownLanguageGivesTheSourceText) {
    for (int country : {-1, 5, 99}) {
        hub->country = 0;
        ASSERT_EQ(tm->TranslationMessageToLocal("メッセージ"), "Message");
        hub->country = country;
        EXPECT_EQ(tm->TranslationMessageToLocal("メッセージ"), "メッセージ") << country;
        EXPECT_EQ(tm->TranslationMessageToLocalDouble("メッセージ"), "メッセージ") << country;
    }
}

TEST_F(TranslattionManegerTest, CarriageReturnStaysInTheLastField) {
    Use("Message,メッセージ,메시지,消息,訊息\r\nRune,ルーン,룬,符文,符文\r\n");
    hub->country = 4;
    EXPECT_EQ(tm->TranslationMessageToLocal("メッセージ"), "訊息\r");
    EXPECT_EQ(tm->TranslationMessageToLocal("ルーン"), "符文\r");
}

TEST_F(TranslattionManegerTest, MissingSheetLeavesTheTableReadyAndEmpty) {
    engine::Resources::Get().ClearMemory();
    engine.reset();
    engine::Engine other;
    auto* lone = other.world().CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    EXPECT_TRUE(lone->transStartF);
    // No hub either: the language falls back to English, the text to the error form.
    EXPECT_EQ(lone->TranslationMessageToLocal("メッセージ"), "翻訳ERR!:メッセージ");
}

// The shipped sheet holds every row in all five languages.
TEST(TranslattionManegerAssets, ShippedSheetHasFiveFilledColumns) {
    engine::Resources::Get().ClearMemory();
    const auto text = engine::Resources::Get().LoadText(TranslattionManeger::kSheetPath);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find('\r'), std::string::npos);
    engine::Engine e;
    auto* tm = e.world().CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
    ASSERT_GT(tm->allCountryTransDataDictionary.size(), 1u);
    for (const auto& [jp, row] : tm->allCountryTransDataDictionary) {
        EXPECT_FALSE(row.EN.empty() || row.JP.empty() || row.KOR.empty() || row.CHN.empty() || row.CHNH.empty()) << jp;
        EXPECT_EQ(row.JP, jp);
    }
    EXPECT_EQ(tm->TranslationMessageToEng("メッセージ"), "Message");
}

}  // namespace
