#pragma once
// The levelling rules every equipment level board follows: a level raised by
// paying SP, a level lowered for its SP back, as many levels as the wallet pays
// at once, the refusal lines, and the counting number the maximum and minimum
// buttons show while the level runs to its end.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}
class AudioManeger;
class GameMaster;
class LevelManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class EquipLevelSteps {
public:
    static constexpr const char* kGainSound = "QuestComplete02 - Stereo";
    static constexpr const char* kClickSound = "Pickup&Clicks13 - Mono";
    static constexpr const char* kRefuseSound = "Pickup&Clicks20 - Mono";
    static constexpr const char* kCannotRaise = "強化できません。";
    static constexpr const char* kAtLimit = "限界レベルに達しました。";
    static constexpr const char* kShortSP = "必要なSPが不足しています。";
    static constexpr const char* kNeedSP = "必要SP";
    static constexpr const char* kAwardKey = "EquipLevelUp";
    static constexpr int kTicks = 5;
    static constexpr float kTickTime = 0.1f;

    enum class Raise { Gained, AtLimit, Short };

    // One entry of the weapon list (`weapon`) or the armour list. `countAward`
    // moves the "EquipLevelUp" counter with each level; `refresh` copies the
    // equipped entry into the working level after each change.
    EquipLevelSteps(engine::Ref<SaveManeger> save, engine::Ref<LevelManeger> level, engine::Ref<AudioManeger> audio,
                    bool weapon, int entry, bool countAward = true, bool refresh = true)
        : save_(save), level_(level), audio_(audio), weapon_(weapon), entry_(entry), countAward_(countAward),
          refresh_(refresh) {}

    int64_t Level() const;
    int64_t Limit() const;
    // SP paid to reach level `L` from `L` - 1 (and refunded going back).
    int64_t Cost(int64_t L) const;
    void Store(int64_t level) const;

    // One level up when below the limit and the wallet pays cost(L+1) (kept in
    // `work3`): pay, the gain sound, the level, the counter, the store and the
    // refresh. Nothing changes on a refusal; the caller answers it.
    Raise RaiseOne(int64_t& work3) const;
    // The refund part of a lowering at a level above 1: cost(L) (kept in `work3`)
    // back to the wallet, one level less. Answers the new level.
    int64_t RefundOne(int64_t& work3) const;
    // Every level the wallet pays, all at once, without a message when it runs
    // short. Answers the levels gained.
    int64_t RaiseAll(int64_t& work3) const;
    // Refunds down to level 1. Answers the levels lowered.
    int64_t RefundAll(int64_t& work3) const;

    void Sound(const char* name) const;

    // Posts the two lines on the short message board (both translated, `tail`
    // appended to the second after translation).
    static void Post(UIManeger* ui, engine::Ref<TranslattionManeger>& translation, const char* line1, const char* line2,
                     const std::string& tail = "");
    // The answer to a refused raise: the limit or shortage line and the refusal sound.
    void Refuse(Raise why, int64_t cost, UIManeger* ui, engine::Ref<TranslattionManeger>& translation) const;

    // A whole number with thousands separators.
    static std::string N0(int64_t value);
    // A shown float rounded to the nearest whole number, with separators.
    static std::string ShownN0(float shown);

    // The counting display: five ticks 0.1 s apart (scaled time), each adding
    // `step` to `shown` and writing it to `text`. A click plays on every tick
    // (`clickEveryTick`) or each time the steps add up past one level. `done`
    // runs after the fifth tick.
    static engine::Routine CountShown(engine::Ref<engine::Text> text, engine::Ref<AudioManeger> audio, float shown,
                                      float step, bool clickEveryTick, std::function<void()> done);

    // What the level buttons of a board work on: fields of the board that owns
    // the operation (its routines end with it, so the pointers never outlive
    // it), the level text and the managers that answer.
    struct Board {
        bool* pushFlag = nullptr;
        int64_t* work1 = nullptr;
        int64_t* work3 = nullptr;
        engine::Ref<engine::Text> levelText;
        engine::Ref<UIManeger> ui;
        engine::Ref<TranslattionManeger>* translation = nullptr;
        engine::Ref<GameMaster> hub;
    };
    // The four buttons of the detail boards. Up and down complete at once; the
    // maximum and minimum apply every level in their first frame, then count the
    // shown number to it, with the buttons held (`pushFlag`) until they end.
    void UpPush(const Board& b) const;
    void DownPush(const Board& b) const;
    static engine::Routine ToMaximum(EquipLevelSteps steps, Board b, bool clickEveryTick);
    static engine::Routine ToMinimum(EquipLevelSteps steps, Board b, bool clickEveryTick);

private:
    void SetText(const Board& b, const std::string& text) const;
    void Award(int value) const;

    engine::Ref<SaveManeger> save_;
    engine::Ref<LevelManeger> level_;
    engine::Ref<AudioManeger> audio_;
    bool weapon_;
    int entry_;
    bool countAward_;
    bool refresh_;
};
