/*
 * Plays two tween sequences, both built in Start: one scales and fades this object, the other
 * punches one of three counter objects, then enlarges it while its image fades out. The counters
 * on BlackBoard are only read here, to choose that object; if no object fits, the first sequence
 * still runs alone. The paths of the counter objects come from the registered field and are
 * resolved when needed.
 */
#include "game/menus/home/BoostChanceEffect.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(BoostChanceEffect) {
    // A list shorter than three is accepted and leaves the remaining paths as they were.
    r.CustomField("counterObj", [](BoostChanceEffect& e, const nlohmann::json& j, std::string& err) {
        if (!j.is_array() || j.size() > 3) {
            err = "counterObj: an array of up to three object paths";
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) {
                err = "counterObj: an array of up to three object paths";
                return false;
            }
            e.counterObjPath[i] = j[i].get<std::string>();
        }
        return true;
    });
}

void BoostChanceEffect::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    rect = dynamic_cast<engine::RectTransform*>(transform());
    canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = canvasGroup.Get();
    // Starts clear, so nothing shows during the 0.2 second wait that opens the sequence.
    group->alpha = 0;
    auto fade = [group](float to, float seconds) {
        return engine::Tween::Fade(
            group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, to, seconds);
    };
    seq = engine::Sequence::Create();
    seq.AppendInterval(0.2f);
    seq.Append(engine::Tween::Scale(transform(), 2.5f, 0.5f));
    seq.Join(fade(1.0f, 0.5f));
    seq.Append(engine::Tween::Scale(transform(), 2.0f, 0.1f));
    // Joined to the 0.1 second shrink, which begins at 0.7 s, so the 1.5 second delay holds the
    // image until 2.2 s before it bursts to 6.0.
    seq.Join(engine::Tween::Scale(transform(), 6.0f, 0.15f).Delay(1.5f));
    seq.Append(fade(0.0f, 0.5f));

    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    // BoostChanceSPgetDouble wins when both counters are set. The value is also the lamp's number:
    // 2 picks counterObj[1], while 0 or 4 returns below before it can become a bad index.
    const int lamp =
        board->BoostChanceSPgetDouble != 0 ? board->BoostChanceSPgetDouble : board->BoostChanceBattleRandUp;
    if (lamp < 1 || lamp > 3) return;
    engine::GameObject* o = engine::ObjectPath::Lazy(this, counterObj[lamp - 1], counterObjPath[lamp - 1]);
    if (!o) return;
    counterRect = dynamic_cast<engine::RectTransform*>(o->transform());
    counterImage = o->GetComponent<engine::Image>();
    useCounter = engine::Sequence::Create();
    useCounter.Append(engine::Tween::PunchScale(o->transform(), {1.01f, 1.01f, 0}, 1.5f, 10, 1.0f));
    useCounter.Append(engine::Tween::Scale(o->transform(), 8.0f, 0.1f));
    if (engine::Image* image = counterImage.Get()) {
        // The callbacks hold a Ref and test it, so the fade does nothing once the image is gone.
        // Only alpha is written; the current colour is read back each time.
        engine::Ref<engine::Image> img = image;
        useCounter.Join(engine::Tween::To(
            image, engine::TweenProperty::Color, [img] { return img ? img->color().a : 0.0f; },
            [img](float a) {
                if (engine::Image* i = img.Get()) {
                    engine::Color c = i->color();
                    c.a = a;
                    i->SetColor(c);
                }
            },
            0.0f, 0.5f));
    }
}
