// The template registry and the parts of the shown menu: placing a part from a
// part line, the scale-in pass, adding and removing single parts from code, 3D
// parts, and moving every part when the screen turns.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ManegerLinks.h"
#include "game/flow/GameMaster.h"
#include "game/ui/Event3DObjectScript.h"
#include "game/ui/MenuScript.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"

// Template copies are cached by name, and each placed copy is recorded in menuSetObject with two
// anchor positions and a type. Scaling, counting, lookup, removal and turning all rely on that
// list. Text reaches the placing code through the shared `command` vector, where field 0 is the
// type and field 1 the template name, so whoever filled it last decides what gets placed or
// removed. A copy's object name, template name plus "(Clone)", is the key for finding it again. 3D
// parts share the list under the type "3DObject", but their own component positions and turns
// them.
ENGINE_REGISTER(UIManeger) {
    r.Method("MenuPrefabInitialize", &UIManeger::MenuPrefabInitialize);
    r.Method("MenuButtonAllScaleIn", &UIManeger::MenuButtonAllScaleIn);
    r.Method("MenuPartsAdd", &UIManeger::MenuPartsAdd);
    r.Method("MenuPartsAddfalse", &UIManeger::MenuPartsAddfalse);
    r.Method("MenuPartsDestroy", &UIManeger::MenuPartsDestroy);
    r.Method("MenuDispPartsCountNow", &UIManeger::MenuDispPartsCountNow);
    r.Method("Set3DUiObject", &UIManeger::Set3DUiObject);
    r.Method("MenuPartsPositionChange", &UIManeger::MenuPartsPositionChange);
    r.Method("ScreenCheck", &UIManeger::ScreenCheck);
}

namespace {

constexpr float kScaleInTime = 0.1f;
constexpr float kPopOutTime = 0.05f;
constexpr float kRemoveTime = 0.1f;
constexpr float kTurnTime = 0.5f;

// Missing trailing fields read as an empty string. The fallback is static, so the returned
// reference stays valid; a reference to a real field lasts only as long as the vector is left
// unchanged.
const std::string& FieldOr(const std::vector<std::string>& f, size_t i) {
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

// A part at scale (0, 0, 0) gives 0, which the scale-in pass takes as hidden; a part at normal
// size gives 3.
float ScaleSum(const engine::Transform* t) {
    const engine::Vector3 s = t->LocalScale();
    return s.x + s.y + s.z;
}

// The tween is returned rather than just started, so that the caller can still set options on it,
// as the turning code does with Unscaled.
engine::Tween MoveAnchor(engine::RectTransform* rt, engine::Vector2 to, float seconds) {
    return engine::Tween::AnchorPos(
        rt, [rt] { return rt->AnchoredPosition(); }, [rt](engine::Vector2 v) { rt->SetAnchoredPosition(v); }, to,
        seconds);
}

}  // namespace

// --- Registry ---------------------------------------------------------------------------------------

void UIManeger::MenuPrefabInitialize() {
    // Set before the list is read, so a missing list is reported once and not read again on each
    // lookup; lookups then simply find nothing.
    registryBuilt_ = true;
    // Both containers are emptied first, which lets this be called again to rebuild the registry
    // from the list.
    menuPrefabDictionary.clear();
    menuPartsPrefabName.clear();
    const engine::TextReader list = engine::TextReader::FromResource(kPartsListPath);
    if (!list.Loaded()) {
        engine::Log::Error("UIManeger: the part template list \"", kPartsListPath, "\" is missing");
        return;
    }
    // Every line is kept, even those that name no template, so an index into menuPartsPrefabName
    // is also the line index that Warn expects.
    for (size_t i = 0; i < list.LineCount(); ++i) menuPartsPrefabName.emplace_back(list.Line(i));
    // The last line is never a template: the list ends with "EOF" or an empty line.
    for (size_t i = 0; i + 1 < menuPartsPrefabName.size(); ++i) {
        // The bound is i + 1 < size() because size() - 1 would wrap to a huge unsigned number on
        // an empty list. A list of A, B, EOF loads A and B.
        const std::string& name = menuPartsPrefabName[i];
        // An "EOF" higher up is skipped without ending the loop, so names below it are still
        // loaded.
        if (name == "EOF") continue;
        // The first entry of a repeated name wins, and the template is not loaded a second time.
        if (menuPrefabDictionary.count(name)) {
            list.Warn(i, "the template \"" + engine::TextUtil::Escape(name) + "\" is listed twice");
            continue;
        }
        // A template that fails to load never enters the dictionary, so a later request for it
        // gets null, the same answer as for an unlisted name.
        TemplateRef t = engine::Template::Load("UI/" + name);
        if (t) menuPrefabDictionary.emplace(name, std::move(t));
        else list.Warn(i, "no template \"UI/" + engine::TextUtil::Escape(name) + "\"");
    }
}

// Builds the registry on the first lookup, so no caller has to initialise it beforehand. Null
// means the name is unknown or failed to load.
UIManeger::TemplateRef UIManeger::GetPartsObject(const std::string& getName) {
    if (!registryBuilt_) MenuPrefabInitialize();
    const auto it = menuPrefabDictionary.find(getName);
    return it == menuPrefabDictionary.end() ? nullptr : it->second;
}

// --- Placing ----------------------------------------------------------------------------------------------

bool UIManeger::PlacePart(bool scaleFlag) {
    // The result is false whether the part was placed or skipped, so it tells the caller nothing
    // about success. `type` and `templateName` below are references into `command`, which must
    // hold at least one field and must not be refilled before this returns.
    const std::string where = ScriptWhere(menuCommandIndex);
    const std::string& type = command[0];
    const std::string& templateName = FieldOr(command, 1);
    setParts = GetPartsObject(templateName);
    if (!setParts) {
        engine::Log::Warning(where, ": no part template \"", engine::TextUtil::Escape(templateName),
                             "\" in the registry; the line is skipped");
        return false;
    }
    const bool balloon = type == "setBalloon";
    FindSceneObjects();
    // Balloons and the two fixed types hang under the survival window, the rest under the menu
    // field. With no parent found the copy is still made, just without one.
    engine::GameObject* parent =
        balloon || type == "fixButton" || type == "fixImage" ? survivalWindowObj.Get() : menuFieldUpObject.Get();
    engine::GameObject* copy = engine::Instantiate(*setParts, parent ? parent->transform() : nullptr);
    if (!copy) return false;
    // Commands and components find parts by this name.
    copy->SetName(templateName + "(Clone)");
    parts = copy;
    if (balloon) copy->transform()->SetAsFirstSibling();

    // Field 2 is the anchor used while screenModeFlag is off, field 3 the one while it is on. Both
    // are recorded so that a later turn needs no second look at the line; a missing or unreadable
    // position becomes (0, 0).
    workV1 = MenuScript::ParsePosition(FieldOr(command, 2)).value_or(engine::Vector2{0, 0});
    workV2 = MenuScript::ParsePosition(FieldOr(command, 3)).value_or(engine::Vector2{0, 0});
    work = MenuObjectData{copy, workV1, workV2, type};
    // Recorded before the rect is checked, so a part without a rect is still counted and can still
    // be found and removed by name.
    menuSetObject.push_back(work);
    if (auto* rt = engine::RectTransform::Of(copy->transform()))
        rt->SetAnchoredPosition(screenModeFlag ? workV2 : workV1);
    else engine::Log::Warning(where, ": the part \"", templateName, "\" has no rect");

    if (balloon) {
        if (engine::Transform* label = copy->transform()->Find("EventBallomNameText"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>())
                text->SetText(ManegerLinks::Translate(translattionManeger, FieldOr(command, 4)));
        balloonObj.push_back(copy);
        // A balloon starts at scale zero, and MenuButtonAllScaleIn passes over such parts, so the
        // common pass does not reveal it. Only a set scaleFlag makes the pop below show it here.
        copy->transform()->SetLocalScale({0, 0, 0});
    }
    if (MenuScript::IsButtonType(type)) {
        if (auto* button = copy->GetComponent<UIButtonScript>()) {
            // For a button, fields 4 and 5 are the method strings, while a balloon uses field 4 as
            // its label. The strings and origin are filled in before listening begins, so that the
            // listener starts with them in place.
            button->MethodStringSet(FieldOr(command, 4), FieldOr(command, 5));
            button->origin = where;
            button->ListenToButton();
        } else {
            engine::Log::Warning(where, ": the button part \"", templateName, "\" has no UIButtonScript");
        }
    }
    if (scaleFlag) PopPart(copy->transform());
    return false;
}

// Shrinks the part to nothing in 0.05 s and grows it back in 0.1 s. Steps are appended end to end,
// so three parts added in a row pop one after another in 0.45 s.
void UIManeger::PopPart(engine::Transform* t) {
    // Pops join the latest scale pass; once it has run out they start a new one.
    if (!seq.IsActive()) seq = engine::Sequence::Create();
    seq.Append(engine::Tween::Scale(t, workV3zero, kPopOutTime));
    seq.Append(engine::Tween::Scale(t, workV3one, kScaleInTime));
}

// Hides the visible parts at once and grows them back one by one in placing order, 0.1 s each, so
// five parts take half a second. Gone parts, 3D parts and parts already at scale zero are left
// out.
void UIManeger::MenuButtonAllScaleIn() {
    workV3 = {0, 0, 0};
    workV4 = {1, 1, 1};
    bool started = false;
    for (const MenuObjectData& p : menuSetObject) {
        if (p.partsType == "3DObject") continue;
        engine::GameObject* o = p.menuObject.Get();
        if (!o || ScaleSum(o->transform()) == 0.0f) continue;
        // The sequence is replaced only when the first eligible part turns up; with nothing to
        // scale, `seq` keeps whatever it held.
        if (!started) {
            seq = engine::Sequence::Create();
            started = true;
        }
        o->transform()->SetLocalScale(workV3);
        seq.Append(engine::Tween::Scale(o->transform(), workV4, kScaleInTime));
    }
}

// Overwrites the shared `command` with the fields of this line and then goes through
// MenuPartsSetting. The fields are copied into strings, so `line` need not outlive the call, but
// it must not refer into `command`, which is cleared first.
void UIManeger::AddPartFromCode(const std::string& line, bool pop) {
    command.clear();
    for (std::string_view f : engine::TextUtil::Split(line, ',')) command.emplace_back(f);
    MenuPartsSetting(pop);
}

void UIManeger::MenuPartsAdd(std::string menuAddCommand) { AddPartFromCode(menuAddCommand, true); }
void UIManeger::MenuPartsAddfalse(std::string menuAddCommand) { AddPartFromCode(menuAddCommand, false); }

// Returns the earliest placed match when the same template is shown twice, and null when there is
// none; records whose object has gone are passed over.
engine::GameObject* UIManeger::FindShownPart(std::string_view templateName) const {
    const std::string target = std::string(templateName) + "(Clone)";
    for (const MenuObjectData& p : menuSetObject)
        if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == target) return o;
    return nullptr;
}

// The record goes at once, so counts and lookups stop seeing the part while it is still shrinking,
// and the object is destroyed as the shrink ends. The index must be valid, and later records move
// down by one, so a caller looping over the list has to stop or adjust its index.
void UIManeger::DestroyPart(size_t index, float delay) {
    engine::GameObject* o = menuSetObject[index].menuObject.Get();
    menuSetObject.erase(menuSetObject.begin() + static_cast<long>(index));
    if (!o) return;
    engine::Tween::Scale(o->transform(), workV3zero, delay);
    engine::Destroy(o, delay);
}

void UIManeger::MenuPartsDestroy() {
    const std::string target = FieldOr(command, 1) + "(Clone)";
    bool found = false;
    for (size_t i = 0; i < menuSetObject.size(); ++i) {
        const engine::GameObject* o = menuSetObject[i].menuObject.Get();
        if (o && o->name() == target) {
            DestroyPart(i, kRemoveTime);
            found = true;
            break;
        }
    }
    if (!found)
        engine::Log::Warning(ScriptWhere(menuCommandIndex), ": no shown part \"", engine::TextUtil::Escape(target),
                             "\" to remove");
    // 9999999 stands for no match. The object's destruction was put off by 0.1 s above, so its
    // name can still be compared here and its handle dropped from balloonObj.
    size_t last = 9999999;
    for (size_t i = 0; i < balloonObj.size(); ++i)
        if (const engine::GameObject* b = balloonObj[i].Get(); b && b->name() == target) last = i;
    if (last != 9999999) balloonObj.erase(balloonObj.begin() + static_cast<long>(last));
}

// Counts records, 3D parts included, so a part destroyed by other means still counts until its
// record is removed.
int UIManeger::MenuDispPartsCountNow() { return static_cast<int>(menuSetObject.size()); }

// --- 3D parts ---------------------------------------------------------------------------------------------

bool UIManeger::Set3DUiObject() {
    setParts = GetPartsObject(FieldOr(command, 1));
    if (!setParts) {
        engine::Log::Warning(ScriptWhere(menuCommandIndex), ": no part template \"",
                             engine::TextUtil::Escape(FieldOr(command, 1)), "\" in the registry; the line is skipped");
        return false;
    }
    Set3DUiObjectSet(setParts);
    return false;
}

// The caller brings the template, so field 1 serves only to name the copy. The text still has to
// go into `command`, since Set3DUiObjectSet reads its fields from there.
void UIManeger::Set3DUiObjectOnly(TemplateRef tpl, const std::string& setCommand) {
    command.clear();
    for (std::string_view f : engine::TextUtil::Split(setCommand, ',')) command.emplace_back(f);
    Set3DUiObjectSet(std::move(tpl));
}

void UIManeger::Set3DUiObjectSet(TemplateRef tpl) {
    if (!tpl) return;
    FindSceneObjects();
    engine::GameObject* copy =
        Make3DUiObject(tpl, command, TapEffectObjCamera.Get(), this, ScriptWhere(menuCommandIndex));
    // The two zero positions are placeholders: the turning code checks for "3DObject" before it
    // reads any anchor.
    if (copy) menuSetObject.push_back(MenuObjectData{copy, {0, 0}, {0, 0}, "3DObject"});
}

// Builds and names the copy without recording it; that is left to the caller. Null comes back for
// a missing template, too few fields or a failed copy, and the field count is tested before
// anything is created.
engine::GameObject* UIManeger::Make3DUiObject(const TemplateRef& tpl, const std::vector<std::string>& fields,
                                              engine::GameObject* camera, UIManeger* ui, const std::string& where) {
    if (!tpl) return nullptr;
    if (fields.size() < MenuScript::k3DObjectFields) {
        engine::Log::Warning(where, ": a 3D part needs ", MenuScript::k3DObjectFields, " fields");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*tpl, camera ? camera->transform() : nullptr);
    if (!copy) return nullptr;
    copy->SetName(FieldOr(fields, 1) + "(Clone)");
    auto vec = [&fields](size_t i) { return MenuScript::ParseVector3(FieldOr(fields, i)).value_or(engine::Vector3{}); };
    auto num = [&fields](size_t i) { return MenuScript::ParseNumber(FieldOr(fields, i)).value_or(0.0f); };
    if (auto* glide = copy->GetComponent<Event3DObjectScript>()) {
        // The H call takes fields 3 to 7 and the V call field 2 followed by 8 to 12; unreadable
        // values become zero. Both sets and the back pointer are in place before Event3DmodelInit
        // runs.
        glide->Event3DStartSetH(vec(3), vec(4), vec(5), vec(6), num(7));
        glide->Event3DStartSetV(num(2), vec(8), vec(9), vec(10), vec(11), num(12));
        glide->uiManegerScript = ui;
        glide->Event3DmodelInit();
    } else {
        engine::Log::Warning(where, ": the 3D part \"", FieldOr(fields, 1), "\" has no Event3DObjectScript");
    }
    return copy;
}

// --- Turning the screen ---------------------------------------------------------------------------------------

void UIManeger::MenuPartsPositionChange() {
    // Expects screenModeFlag to hold the new orientation already. 3D parts are told to check the
    // screen themselves, balloons keep their place, and the others glide to the other recorded
    // anchor in half a second.
    for (const MenuObjectData& p : menuSetObject) {
        engine::GameObject* o = p.menuObject.Get();
        if (!o) continue;
        if (p.partsType == "3DObject") {
            if (auto* glide = o->GetComponent<Event3DObjectScript>()) glide->Event3DmodelScreenCheck();
            continue;
        }
        if (p.partsType == "setBalloon") continue;
        if (auto* rt = engine::RectTransform::Of(o->transform()))
            // Unscaled: the pause menu turns with the screen too.
            MoveAnchor(rt, screenModeFlag ? p.HorizonPosition : p.VertiacalPosition, kTurnTime).Unscaled();
    }
    // During a play the parts still turn, but the backdrop is left as it is.
    if (nowMenuNumber == kInBattleMenuNumber) return;
    PoseBackdrop(nowMenuNumber);
}
