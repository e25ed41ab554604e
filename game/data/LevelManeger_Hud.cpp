// The battle HUD parts of the level manager: level text, EXP gauge, SP counter,
// the SP bonus board that pops up with each gain, and the level-up effect.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/MultipleDigits.h"

namespace {

// Logs a missing object and still returns null, so the HUD runs on without that widget and the
// code that uses the reference has to test it.
engine::GameObject* FindHud(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    if (!o) engine::Log::Error("LevelManeger: no HUD object \"", objectName, "\"");
    return o;
}

}  // namespace

// Writes the current base level as it stands, so it has to run after the level has changed;
// `ExpSPpointAddMain` calls it once the level-up loop is done.
void LevelManeger::ShowLevel() { HudWidgetLink::SetText(nowPlayerLevelText.Get(), std::to_string(playerBaseLavel)); }

// Shows how far the EXP pool has come towards the next level. It is called after the level-up loop
// has taken the paid levels out of the pool, so a pool of 150 against a need of 600 fills 0.25. At
// the level cap the pool still grows but is no longer paid out, so the ratio can pass 1.
void LevelManeger::EXPGaugeSetUP() {
    const int64_t need = PlayerLevelUpExpCalc(playerBaseLavel);
    // Both sides become doubles before the division, since an integer division would give 0 until
    // the level is full. A need of 0 gives an empty gauge instead of a division by zero.
    div = need != 0 ? static_cast<float>(static_cast<double>(totalSPExpPoint) / static_cast<double>(need)) : 0.0f;
    HudWidgetLink::SetFill(ExpSpPointGaugeImage.Get(), div);
}

// Needs `gameMasterScript` to be set already, because the SP counter comes from the hub and not
// from a search by name. References are cleared or overwritten, so a second call does not keep
// widgets of an earlier HUD.
void LevelManeger::SpBounusBoardInit() {
    spBounusBoardRect = nullptr;
    if (auto* board = FindHud("SpBounusBoard")) {
        spBounusBoardRect = board->transform();
        // The board stays active but has no size until `ExpSPBoardIn` scales it up.
        board->transform()->SetLocalScale(scaleZero);
    }
    spBounusNumMultipleDigits = nullptr;
    spBounusNumMultipleDigitsRect = nullptr;
    if (auto* number = FindHud("MultipleDigitsSpBounusNumText")) {
        spBounusNumMultipleDigits = number->GetComponent<MultipleDigits>();
        spBounusNumMultipleDigitsRect = number->transform();
        if (!spBounusNumMultipleDigits)
            engine::Log::Error("LevelManeger: \"MultipleDigitsSpBounusNumText\" has no MultipleDigits");
    }
    spBounusNumTextT1 = FindHud("GetPoint1Text");
    spBounusNumTextT2 = FindHud("GetPoint2Text");
    spBounusNumTextT3 = FindHud("GetRemainderNumber");
    auto* root = FindHud("SpPointBoardRoot");
    spPointBoard = root ? root->transform() : nullptr;
    nowPlayerLevelText = FindHud("NowLevelText");
    ExpSpPointGaugeImage = FindHud("ExpSpPointGaugeImage");
    ShowLevel();

    spPointNumMultipleDigits = nullptr;
    if (auto* hub = gameMasterScript.Get())
        if (auto* counter = hub->MultipleDigitsInstantObj.Get())
            spPointNumMultipleDigits = counter->GetComponent<MultipleDigits>();
    if (!spPointNumMultipleDigits) engine::Log::Error("LevelManeger: the SP counter widget is missing");
    if (auto* digits = spBounusNumMultipleDigits.Get()) digits->MultipleDigitsInit();
}

// Puts the whole wallet on the counter at once, without the count-up of `FixedUpdate`.
// `SpBounusBoardInit` has to come first, as it finds the counter.
void LevelManeger::HaveSPinit() {
    if (auto* digits = spPointNumMultipleDigits.Get()) digits->MultipleDigitsSet(expSPpoint);
    engine::Log::Debug("基礎レベル：", playerBaseLavel, "／装備レベル：", playerAvanceDeffenceLavel, "／最大HP量：",
                       gameMasterScript ? gameMasterScript->playerMaxHp : 0);
}

// Pops the board up for one gain. The board needs 0.12 s to open, stays for 1.5 s and closes in
// 0.15 s; the number leaves at 1.2 s and is gone at 1.35 s, before an unqueued board starts to
// close at 1.62 s.
void LevelManeger::ExpSPBoardIn(int64_t gain) {
    if (gain == 0) return;
    engine::Transform* number = spBounusNumMultipleDigitsRect.Get();
    // The previous gain left the number moved away and shrunk to zero, so its place and size are
    // restored before it is shown again.
    if (number) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(number)) rect->SetAnchoredPosition({242.0f, 157.0f});
        else number->SetLocalPosition({242.0f, 157.0f, 0.0f});
        number->SetLocalScale(scaleOne);
    }

    if (engine::Transform* board = spBounusBoardRect.Get()) {
        // Gains that come while the board is still up queue behind it; a
        // finished sequence cannot take new steps, so a new one starts.
        if (!seq.IsActive()) seq = engine::Sequence::Create();
        seq.Append(engine::Tween::Scale(board, scaleOne, 0.12f));
        seq.AppendInterval(1.5f);
        seq.Append(engine::Tween::Scale(board, scaleZero, 0.15f));
    }

    if (auto* digits = spBounusNumMultipleDigits.Get()) digits->MultipleDigitsSet2(gain);
    HudWidgetLink::RevealRestart(spBounusNumTextT1.Get());
    HudWidgetLink::RevealRestart(spBounusNumTextT2.Get());
    HudWidgetLink::RevealRestart(spBounusNumTextT3.Get());

    // The difference of the two positions is the way from the bonus board to the SP counter: a
    // counter at (500, 300) and a board at (200, 100) give (300, 200). If either is missing, the
    // number shrinks where it is.
    if (number) {
        engine::Vector3 target = number->LocalPosition();
        if (spPointBoard && spBounusBoardRect)
            target = spPointBoard->LocalPosition() - spBounusBoardRect->LocalPosition();
        // These two tweens are not part of `seq`; their delay counts from this call even when the
        // board itself is queued.
        engine::Tween::LocalMove(number, target, 0.15f).Delay(1.2f);
        engine::Tween::Scale(number, scaleZero, 0.15f).Delay(1.2f);
    }
}

// `PLayerMainLevelUpCheck` calls this at the first level of a gain, so a gain worth five levels
// shows one effect. The effect is made as a child of the heroine and moves with her.
void LevelManeger::LevelUpEffect() {
    const engine::Vector3 local{0.0f, 0.05f, 0.0f};
    engine::GameObject* heroine = gameMasterScript ? gameMasterScript->playerObjectNow.Get() : nullptr;
    if (heroine && sacredGroundObj) {
        if (engine::GameObject* fx = engine::Instantiate(*sacredGroundObj, heroine->transform()))
            fx->transform()->SetLocalPosition(local);
    } else if (!heroine) {
        engine::Log::Warning("LevelManeger: level-up effect without a heroine");
    }
    // Asked for even when there is no heroine or no effect template.
    LevelUpSound(local);
}
