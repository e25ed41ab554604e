#pragma once
// The menu-script format: the table of the 46 command words and a reader that
// checks a whole script without running it. The UI manager runs it on every
// script it reads (a malformed line is logged with resource and line and then
// skipped when the script runs); tools/datacheck and the fuzz target call it on
// their own.
//
// A script is split at '\n', each line at ','; field 0 is a command word or the
// type of a part line. A line "EOF" ends the script. Numbers may carry blanks
// around them ("-148.3749 / -144 / 0" is a position), nothing else.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class TextReader;
}

class MenuScript {
public:
    static constexpr int kWordCount = 46;
    // The word numbers the interpreter switches on.
    enum Word : int {
        setFreeMessage = 0,
        waitNextTime = 1,
        setDummyCursor = 2,
        setDummyCursorViewPostion = 3,
        menuPartsDestroy = 4,
        ParameterCanvasAccessOFF = 5,
        ParameterCanvasAccessON = 6,
        appStartCheck = 7,
        commandStop = 8,
        allMenuScaleOutBattle = 9,
        allMenuScaleOut = 10,
        allMenuScaleOutNext = 11,
        method = 12,
        TapControllNG = 13,
        TapControllOK = 14,
        resultEventWiatFlagFalse = 15,
        DummyCursorButtonPushStart = 16,
        DummyCursorButtonPushAnimOnly = 17,
        DummyCursorButtonPushfastOnly = 18,
        DummyCursorMoveSlide = 19,
        DummyCursorDashMove = 20,
        DummyCursorDashMoveNoAnimation = 21,
        DummyCursorDashOnly = 22,
        DummySpecialMoveGaugeInit = 23,
        DummyCursorSingleAttack = 24,
        DummyCursorSingleAttackOnly = 25,
        DummyCombinarionComoStart = 26,
        DummyHitChainBoard = 27,
        DummyKillBoard = 28,
        MessageSkipNG = 29,
        MessageSkipOK = 30,
        DummyCursorBallegeAttack = 31,
        DummyCursorBallegeAttackTwoHands = 32,
        TutorialScreenTurnNG = 33,
        TutorialScreenTurnOK = 34,
        TutorialSuccessButton = 35,
        enemyPopUpCommand = 36,
        setMessagePlane = 37,
        setMessage = 38,
        sePlay = 39,
        voicePlay = 40,
        bgmVolumeSet = 41,
        bgmVolumeRecover = 42,
        ObjectAnimSet3D = 43,  // "3DObjectAnimSet"
        Object3D = 44,         // "3DObject"
        setBalloon = 45,
    };
    // Lines skipped by "appStartCheck" unless the play counter is 1.
    static constexpr int kAppStartSkip = 4;
    // Fields of a "3DObject" line.
    static constexpr std::size_t k3DObjectFields = 13;

    // The word's number, or -1 when field 0 is not a command word (a part line).
    static int WordNumber(std::string_view word);
    static const char* WordName(int word);
    // Whether the word ends the current run of lines.
    static bool WordStops(int word);
    // Whether a part line of this type carries an operation and a button type.
    static bool IsButtonType(std::string_view type);

    // Numbers as scripts write them: blanks around the digits allowed.
    static std::optional<float> ParseNumber(std::string_view field);
    static std::optional<int> ParseInt(std::string_view field);
    // "x/y" (a third '/' part is allowed and ignored).
    static std::optional<engine::Vector2> ParsePosition(std::string_view field);
    // "x/y/z".
    static std::optional<engine::Vector3> ParseVector3(std::string_view field);

    struct Problem {
        std::size_t line = 0;  // 0-based
        bool error = true;     // false: a warning
        std::string message;
    };
    // A name a line refers to.
    struct Reference {
        std::size_t line = 0;
        std::string name;
    };

    // Checks every line of `script` as the interpreter would read it.
    static MenuScript Check(const engine::TextReader& script);
    // The same for a text that was never a resource (the fuzz target, tests).
    static MenuScript Check(std::string path, std::string text);

    const std::vector<Problem>& Problems() const { return problems_; }
    std::size_t ErrorCount() const;
    // Whether line `index` is malformed: the interpreter skips it.
    bool BadLine(std::size_t index) const { return index < bad_.size() && bad_[index]; }
    const std::vector<bool>& BadLines() const { return bad_; }
    // Index of the first line "EOF", or -1.
    long EndLine() const { return endLine_; }

    // What the script names, for the content checker.
    const std::vector<Reference>& Templates() const { return templates_; }
    const std::vector<Reference>& Operations() const { return operations_; }
    const std::vector<Reference>& Scripts() const { return scripts_; }
    const std::vector<Reference>& TranslationKeys() const { return keys_; }
    const std::vector<Reference>& Sounds() const { return sounds_; }

private:
    void CheckLine(std::size_t index, std::string_view line, int& balloons);
    void Fail(std::size_t index, std::string message);
    void Warn(std::size_t index, std::string message);

    std::vector<Problem> problems_;
    std::vector<bool> bad_;
    long endLine_ = -1;
    std::vector<Reference> templates_, operations_, scripts_, keys_, sounds_;
};
