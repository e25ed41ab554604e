/*
 * Checks how a Resources object turns a path and a kind into bytes, using real files in a
 * temporary folder as well as entries added in memory. The constructor walks the folder and keeps
 * an index, so a test writes its files first and builds the object next; files changed after that
 * show how an outdated index entry is handled. A path is reduced to a key, which is looked up
 * among the memory entries before the indexed files. A failed load answers with an empty optional
 * and explains itself in the log, which LogCapture collects.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = Resources::Kind;

// A fresh folder per test: <tmp>/vorn-res-<pid>-<n>/assets, with room beside
// "assets" for files that must stay out of reach.
class ResourcesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        base = fs::temp_directory_path() / ("vorn-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // The process id can be reused by a later run, so anything an earlier run left under the
        // same name is removed before the walk can index it.
        fs::remove_all(base);
        root = base / "assets";
        fs::create_directories(root);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal through it instead of throwing
        // out of the teardown.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    void Write(const fs::path& relative, std::string_view content, const fs::path& under = {}) {
        // An empty "under" means the assets folder; passing base places the file beside it, out of
        // the index's reach.
        const fs::path file = (under.empty() ? root : under) / relative;
        fs::create_directories(file.parent_path());
        // Binary mode stores the bytes as given, which the byte order mark and CRLF checks depend
        // on. The temporary stream closes at the end of the statement, so the content is on disk
        // before the next line runs.
        std::ofstream(file, std::ios::binary) << content;
    }

    fs::path base;
    fs::path root;
};

TEST_F(ResourcesFiles, LookupIgnoresCaseAndTakesTheExtensionFromTheKind) {
    Write("Text/HeroineItemDataSheet - ItemData.txt", "items");
    Write("HeroineTranslationSheet - Translation.txt", "translation");
    Write("Prefab/Effect/WarpFX.json", "{\"name\":\"WarpFX\"}");
    Write("Sprite/Icon.png", "png");
    Write("SE/Hit.wav", "wav");
    Write("BGM/Theme.ogg", "ogg");
    Write("Anim/Heroine.anim.json", "{}");
    Write("Text/日本語 テキスト.TXT", "jp");
    Write("Text/notes.md", "not a resource");
    test::LogCapture log;
    Resources res(root);

    struct Case {
        std::string_view path;
        Kind kind;
        std::optional<std::string> content;
    };
    // An empty content marks a lookup that must fail. The same file can answer under one kind and
    // be absent under another: "Sprite/Icon" is found as a texture through .png, while as text it
    // would need Icon.txt.
    const Case cases[] = {
        {"Text/HeroineItemDataSheet - ItemData", Kind::Text, "items"},
        {"text/HeroineItemDataSheet - ItemData", Kind::Text, "items"},
        {"TEXT/heroineitemdatasheet - itemdata", Kind::Text, "items"},
        {"HeroineTranslationSheet - Translation", Kind::Text, "translation"},
        {"prefab/Effect/WarpFX", Kind::Template, "{\"name\":\"WarpFX\"}"},
        {"Prefab/effect/warpfx", Kind::Template, "{\"name\":\"WarpFX\"}"},
        {"Sprite/Icon", Kind::Texture, "png"},
        {"se/hit", Kind::Audio, "wav"},
        {"BGM/Theme", Kind::Audio, "ogg"},
        {"Anim/Heroine", Kind::AnimController, "{}"},
        {"Text/日本語 テキスト", Kind::Text, "jp"},
        {"Text//HeroineItemDataSheet - ItemData", Kind::Text, "items"},     // empty part
        {"./Text/HeroineItemDataSheet - ItemData", Kind::Text, "items"},    // "." part
        {"Text/HeroineItemDataSheet - ItemData.txt", Kind::Text, "items"},  // extension written anyway
        // Wrong kind: the extension belongs to the kind.
        {"Sprite/Icon", Kind::Text, std::nullopt},
        {"Prefab/Effect/WarpFX", Kind::Text, std::nullopt},
        {"Anim/Heroine", Kind::Template, std::nullopt},  // a controller is not a template
        {"Anim/Heroine.anim", Kind::Template, std::nullopt},
        {"Text/notes", Kind::Text, std::nullopt},
        {"Text", Kind::Text, std::nullopt},  // a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(res.LoadBytes(c.path, c.kind), c.content);
        // Exists must agree with LoadBytes on each case, so code that asks first and loads
        // afterwards gets no surprise.
        EXPECT_EQ(res.Exists(c.path, c.kind), c.content.has_value());
    }
    const auto file = res.FindFile("prefab/effect/warpfx", Kind::Template);
    ASSERT_TRUE(file.has_value());
    // The lookup ignores case, but the path handed back has the spelling on disk, which a
    // case-sensitive file system needs.
    EXPECT_EQ(file->filename(), "WarpFX.json");
    // List gives the stored spelling without the extension, in sorted order. The file ending in
    // .TXT counts as text, and notes.md does not appear.
    EXPECT_EQ(res.List(Kind::Text),
              (std::vector<std::string>{"HeroineTranslationSheet - Translation", "Text/HeroineItemDataSheet - ItemData",
                                        "Text/日本語 テキスト"}));
    EXPECT_EQ(res.List(Kind::Audio), (std::vector<std::string>{"BGM/Theme", "SE/Hit"}));
}

TEST_F(ResourcesFiles, PathsLeavingTheFolderAreRefused) {
    Write("outside/secret.txt", "secret", base);
    Write("Text/Inside.txt", "inside");
    fs::create_symlink(base / "outside" / "secret.txt", root / "Text" / "Leak.txt");
    fs::create_symlink(root / "Text" / "Inside.txt", root / "Text" / "Alias.txt");
    fs::create_directory_symlink(base / "outside", root / "LinkedDir");
    test::LogCapture log;
    Resources res(root);

    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of the last path. Built from a plain char pointer, the
    // view would end at the NUL and become the harmless "Text/".
    for (std::string_view path : {"../outside/secret"sv, "Text/../../outside/secret"sv, ".."sv, "/etc/passwd"sv,
                                  "/tmp/x"sv, "Text\\..\\..\\outside\\secret"sv, "Text/\0x"sv}) {
        SCOPED_TRACE(std::string(path));
        EXPECT_EQ(res.LoadText(path), std::nullopt);
        EXPECT_FALSE(res.Exists(path, Kind::Text));
        EXPECT_FALSE(Resources::Key(path).has_value());
    }
    // Seven paths give seven lines, although each one is passed to LoadText, Exists and Key.
    EXPECT_EQ(log.Count("refused"), 7u);
    EXPECT_EQ(log.Count("refused \"../outside/secret\": the path leaves the assets folder"), 1u);
    EXPECT_EQ(log.Count("refused \"/etc/passwd\""), 1u);
    // ".." never resolves, even where it would land back inside.
    EXPECT_EQ(res.LoadText("Text/../Text/Inside"), std::nullopt);

    // Links: one leading outside is left out of the index, one inside works,
    // folders behind links are not walked.
    EXPECT_EQ(res.LoadText("Text/Leak"), std::nullopt);
    EXPECT_EQ(res.LoadText("Text/Alias"), "inside");
    EXPECT_EQ(res.LoadText("LinkedDir/secret"), std::nullopt);
    // The one warning belongs to the file link Leak.txt; the skipped folder link LinkedDir adds
    // none.
    ASSERT_EQ(res.IndexWarnings().size(), 1u);
    EXPECT_NE(res.IndexWarnings()[0].find("Text/Leak.txt\" links outside the assets folder"), std::string::npos);

    // A file swapped for an outside link after the walk is refused at load.
    fs::remove(root / "Text" / "Inside.txt");
    fs::create_symlink(base / "outside" / "secret.txt", root / "Text" / "Inside.txt");
    EXPECT_EQ(res.LoadText("Text/Inside"), std::nullopt);
    // FindFile repeats the link check as well, so a caller that opens files by itself is not
    // handed a path leading outside.
    EXPECT_EQ(res.FindFile("Text/Inside", Kind::Text), std::nullopt);
}

// A file that changed after the walk answers empty with the reason, and a
// link put there that stays inside is still read.
TEST_F(ResourcesFiles, FileChangedAfterTheWalkAnswersWithTheReason) {
    Write("Text/Gone.txt", "a");
    Write("Text/Folder.txt", "b");
    Write("Text/Linked.txt", "c");
    Write("Text/Target.txt", "target");
    // The index is built here and still lists Gone, Folder and Linked after the changes below.
    // That is why the loads report a read error rather than a missing resource.
    Resources res(root);
    fs::remove(root / "Text" / "Gone.txt");
    fs::remove(root / "Text" / "Folder.txt");
    fs::create_directory(root / "Text" / "Folder.txt");
    fs::remove(root / "Text" / "Linked.txt");
    fs::create_symlink(root / "Text" / "Target.txt", root / "Text" / "Linked.txt");
    test::LogCapture log;
    EXPECT_EQ(res.LoadText("Text/Gone"), std::nullopt);
    EXPECT_EQ(res.LoadText("Text/Folder"), std::nullopt);
    EXPECT_EQ(res.LoadText("Text/Linked"), "target");
    EXPECT_EQ(log.Count("Gone.txt\": No such file or directory"), 1u);
    EXPECT_EQ(log.Count("Folder.txt\": Is a directory"), 1u);
    // Two of the three loads fail, so the replaced link must not have logged anything.
    EXPECT_EQ(log.Count("cannot read"), 2u);
}

TEST_F(ResourcesFiles, MissingResourceAnswersEmptyAndLogsOncePerPath) {
    // Constructing the capture also calls Log::ResetOnce, so a once-only message that an earlier
    // test triggered can appear again here.
    test::LogCapture log;
    Resources res(root);
    EXPECT_FALSE(res.Exists("Text/Nope", Kind::Text));  // a question, not a fault: silent
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(res.LoadText("Text/Nope"), std::nullopt);
    EXPECT_EQ(res.LoadText("text/NOPE"), std::nullopt);
    EXPECT_EQ(res.FindFile("Text/Nope", Kind::Text), std::nullopt);
    EXPECT_EQ(res.LoadBytes("Text/Nope", Kind::Texture), std::nullopt);
    // The two LoadText calls and FindFile ask for the same text key, so one line appears, with the
    // spelling of the first request. The texture request has another kind and gets a line of its
    // own.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Resources: missing text \"Text/Nope\"",
                                                   "Resources: missing texture \"Text/Nope\""}));
}

TEST_F(ResourcesFiles, TextChecksBomUtf8AndLineEnds) {
    // The literal is split because a hex escape takes every hex digit that follows: in "\xBFa" the
    // letter a would become part of the escape.
    Write("Text/Bom.txt", "\xEF\xBB\xBF"
                          "a,b");
    Write("Text/Crlf.txt", "a\r\nb\r\n");
    Write("Text/Latin1.txt", "caf\xE9");
    test::LogCapture log;
    Resources res(root);
    EXPECT_EQ(res.LoadText("Text/Bom"), "a,b");
    EXPECT_EQ(res.LoadBytes("Text/Bom", Kind::Text), "\xEF\xBB\xBF"
                                                     "a,b");  // bytes as stored
    EXPECT_EQ(res.LoadText("Text/Crlf"), "a\r\nb\r\n");       // kept as is
    // Text that is not valid UTF-8 is still returned, byte for byte; the problem is only reported.
    EXPECT_EQ(res.LoadText("Text/Latin1"), "caf\xE9");
    // The second load strips the mark again, while the count below stays at one.
    EXPECT_EQ(res.LoadText("Text/Bom"), "a,b");
    EXPECT_EQ(log.Count("\"Text/Bom\" starts with a UTF-8 byte order mark; removed"), 1u);
    EXPECT_EQ(log.Count("\"Text/Crlf\" has CR characters"), 1u);
    EXPECT_EQ(log.Count("\"Text/Latin1\" is not valid UTF-8"), 1u);
}

// The two text files differ only in case, so this test needs a file system that keeps "Text" and
// "text" apart. Each clash leaves one winner and one index warning, and the loser is absent from
// List.
TEST_F(ResourcesFiles, ClashesAreResolvedTheSameWayEverywhere) {
    Write("Text/A.txt", "upper");
    Write("text/a.txt", "lower");
    Write("SE/Hit.ogg", "ogg");
    Write("SE/Hit.wav", "wav");
    test::LogCapture log;
    Resources res(root);
    EXPECT_EQ(res.LoadText("TEXT/a"), "upper");              // byte order: "Text" before "text"
    EXPECT_EQ(res.LoadBytes("se/hit", Kind::Audio), "wav");  // .wav before .ogg
    EXPECT_EQ(res.IndexWarnings().size(), 2u);
    EXPECT_EQ(res.List(Kind::Text), (std::vector<std::string>{"Text/A"}));
}

TEST_F(ResourcesFiles, MemoryShadowsFilesUntilCleared) {
    Write("Text/Init.txt", "file");
    test::LogCapture log;
    Resources res(root);
    res.AddMemory("text/init", Kind::Text, "memory");
    res.AddMemory("Text/Extra", Kind::Text, "extra");
    res.AddMemory("Prefab/Only", Kind::Template, "{}");
    EXPECT_EQ(res.LoadText("Text/Init"), "memory");
    EXPECT_EQ(res.LoadText("TEXT/EXTRA"), "extra");
    // The memory entry replaces the file in the list too, under the spelling given to AddMemory.
    // Byte order puts "Text/Extra" before "text/init", since 'T' is 0x54 and 't' is 0x74.
    EXPECT_EQ(res.List(Kind::Text), (std::vector<std::string>{"Text/Extra", "text/init"}));
    // A memory resource exists but has no file behind it.
    EXPECT_TRUE(res.Exists("Prefab/Only", Kind::Template));
    EXPECT_EQ(res.FindFile("Prefab/Only", Kind::Template), std::nullopt);
    EXPECT_TRUE(log.lines.empty());

    res.AddMemory("../escape", Kind::Text, "x");
    EXPECT_EQ(log.Count("refused in-memory resource \"../escape\""), 1u);

    res.ClearMemory();
    // The file answers again without a new walk, because the memory entry hid its index entry and
    // did not replace it.
    EXPECT_EQ(res.LoadText("Text/Init"), "file");
    EXPECT_FALSE(res.Exists("Text/Extra", Kind::Text));
}

TEST(ResourcesMemory, EmptyRootOrUnreadableFolderLeavesOnlyMemory) {
    test::LogCapture log;
    // An empty root is a valid choice and stays silent, whereas a named folder that cannot be read
    // logs a line. Both objects go on serving memory entries.
    Resources memoryOnly{fs::path{}};
    EXPECT_TRUE(log.lines.empty());
    memoryOnly.AddMemory("Text/A", Kind::Text, "a");
    EXPECT_EQ(memoryOnly.LoadText("text/a"), "a");
    EXPECT_TRUE(memoryOnly.List(Kind::Audio).empty());

    Resources gone{fs::path("/nonexistent/vorn-assets")};
    EXPECT_EQ(log.Count("assets folder \"/nonexistent/vorn-assets\" cannot be read"), 1u);
    gone.AddMemory("Text/B", Kind::Text, "b");
    EXPECT_EQ(gone.LoadText("Text/B"), "b");
}

TEST(ResourcesMemory, KeysNormalisePartsAndCase) {
    struct Case {
        std::string_view path;
        std::optional<std::string> key;
    };
    // Empty and "." parts are dropped, so "Prefab//Effect/./WarpFX/" keeps three parts. A ".."
    // part, a leading slash or a backslash gives no key, even where the path would stay inside, as
    // in "a/../b".
    const Case cases[] = {
        {"Text/HeroineItemDataSheet - ItemData", "text/heroineitemdatasheet - itemdata"},
        {"Prefab//Effect/./WarpFX/", "prefab/effect/warpfx"},
        {"UI/ボタン", "ui/ボタン"},
        {"a..b/c", "a..b/c"},  // dots inside a name are only a name
        {"..", std::nullopt},
        {"a/../b", std::nullopt},
        {"/a", std::nullopt},
        {"a\\b", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::Key(c.path), c.key) << c.path;
}

}  // namespace
}  // namespace engine
