/*
 * Serves effect requests for the scene from objects that are built once. Start finds the cameras,
 * loads the templates and fills the pool, then calls the reset, which empties the rings but keeps
 * the pool. Callers leave a name and a world position in a ring; while game time runs, Update
 * drains it, finds the pooled entry by name, moves it to the position projected for the effect
 * camera and emits its particles. At time scale 0 the requests wait and only a time stop advances.
 */
#include "game/fx/EffectManeger.h"

#include <algorithm>
#include <optional>

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectCameraView.h"
#include "game/player/controller.h"

ENGINE_REGISTER(EffectManeger) {
    r.Method("EffectManegerInit", &EffectManeger::EffectManegerInit);
    r.Method("EffectObjectNumberGet", &EffectManeger::EffectObjectNumberGet);
    r.Method("HitDamegeTextObjInit", &EffectManeger::HitDamegeTextObjInit);
    r.Method("HitDamageScaleCameraDistanceCalc", &EffectManeger::HitDamageScaleCameraDistanceCalc);
    r.Method("EnemyLockOnMakerSet", &EffectManeger::EnemyLockOnMakerSet);
    r.Method("EnemyLockOnMakerReset", &EffectManeger::EnemyLockOnMakerReset);
    r.Method("InfoPartsDestory", &EffectManeger::InfoPartsDestory);
    r.Method("InfoPartsHide", &EffectManeger::InfoPartsHide);
}

// The names the game asks for come first; the rest are there for enemy
// templates (the effect a super armour shows, the dust of a landing) and for
// effects that content names.
const std::array<const char*, EffectManeger::kPoolSize> EffectManeger::kEffectTemplates{
    "Prefab/Effect/slash",
    "Prefab/Effect/HitEffect1Flash",
    "Prefab/Effect/HitEffect4Flash",
    "Prefab/Effect/Spark",
    "Prefab/Effect/AttackCanselEffect",
    "Prefab/Effect/DREffect",
    "Prefab/Effect/heailngRitualSmall",
    "Prefab/Effect/AttackMarkerEffectOverLayer",
    "Prefab/Effect/confetti_GetItem",
    "Prefab/Effect/arcaneFlash_UseItem",
    "Prefab/Effect/ExpStar",
    "Prefab/Effect/GuardCancelSpark",
    "Prefab/Effect/GroundImpactDust",
    "Prefab/Effect/HitEffect2Flash",
    "Prefab/Effect/HitEffect3Flash",
    "Prefab/Effect/BloodDrain",
    "Prefab/Effect/FireImpact",
    "Prefab/Effect/IceImpact",
    "Prefab/Effect/DarkBurst",
    "Prefab/Effect/HolySparkle",
    "Prefab/Effect/SmokePuff",
    "Prefab/Effect/BoneShards",
    "Prefab/Effect/MagicRuneFlash",
    "Prefab/Effect/PortalSwirl",
};

namespace {
constexpr const char* kEffectCameraName = "TapEffectObjCamera";
constexpr const char* kGaugeSprites = "Sprite/enemyHP";
constexpr const char* kGaugeTemplate = "Prefab/Effect/EnemyHpGage";
constexpr const char* kRadarTemplate = "Prefab/Effect/EnemyRaderParticle";
constexpr const char* kMarkerTemplate = "Prefab/EnemyLockOnMaker";
constexpr const char* kDamageNumberTemplate = "Prefab/Effect/HitsDamageMultipleSprite";
// Option effect 0 is the enemies' power-up flare; the other slots stay free.
constexpr std::array<const char*, EffectManeger::kOptionEffects> kOptionEffectTemplates{
    "Prefab/Effect/OptionEffectEnemyPowerUp"};
constexpr std::string_view kClone = "(Clone)";
}  // namespace

// The length is compared first, which keeps both substr calls in range: "slash" has 5 characters
// and the suffix 7, so only a pooled name of 12 is looked at further. An unfilled entry has an
// empty name and therefore never matches.
bool EffectManeger::IsCloneOf(std::string_view pooled, std::string_view name) {
    return pooled.size() == name.size() + kClone.size() && pooled.substr(0, name.size()) == name &&
           pooled.substr(name.size()) == kClone;
}

// Walks the whole tree below the object, since each child carries a layer of its own. A null
// object is ignored.
void EffectManeger::SetEffectLayer(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetLayer(kEffectLayer);
    engine::Transform* t = obj->transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) SetEffectLayer(t->GetChild(i)->gameObject());
}

// Reads both cameras on every call. For many points in one frame, build one EffectCameraView and
// reuse it, as DrainEffectRing does.
engine::Vector3 EffectManeger::EffectCameraProjection(const engine::Camera& mainCamera, const engine::Camera& view,
                                                      engine::Vector3 world) {
    return EffectCameraView(mainCamera, view).Project(world);
}

// Each path is loaded once, and an empty result is kept as well. The returned reference points
// into sheets_, which may move its entries when a new path is added, so use or copy it before
// asking for another sheet.
const std::vector<std::shared_ptr<engine::Sprite>>& EffectManeger::SpriteSheet(const std::string& path) {
    for (const LoadedSheet& s : sheets_)
        if (s.path == path) return s.sprites;
    sheets_.push_back({path, engine::Sprite::LoadAll(path)});
    return sheets_.back().sprites;
}

// Returns a copy of the list, so the caller's result does not depend on the manager's cache; the
// sprites themselves are shared with it.
std::vector<std::shared_ptr<engine::Sprite>> EffectManeger::SharedSpriteSheet(const std::string& path) {
    if (engine::GameObject* o = engine::Find("EffectManeger"))
        if (EffectManeger* fx = o->GetComponent<EffectManeger>()) return fx->SpriteSheet(path);
    return engine::Sprite::LoadAll(path);
}

// Looks a camera up only while its reference is empty, so one that appears after Start is still
// picked up by a later drain. The result is true only when both are there, which lets the caller
// dereference them.
bool EffectManeger::FindCameras() {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    if (!_camera)
        if (engine::GameObject* o = engine::Find(kEffectCameraName)) _camera = o->GetComponent<engine::Camera>();
    if (_mainCamera && _camera) return true;
    engine::Log::Once(engine::LogLevel::Warning, "EffectManeger.cameras",
                      "EffectManeger: no main camera or no \"TapEffectObjCamera\"; effects show at their world "
                      "positions");
    return false;
}

void EffectManeger::Start() {
    workV3Zero = {0, 0, 0};
    workV3One = {1, 1, 1};
    workV3Two = {2, 1.5f, 2};
    seq = engine::Sequence::Create();
    FindCameras();
    enemyHpGageSprite = engine::Sprite::LoadAll(kGaugeSprites);
    enemyHpGageObj = engine::Template::Load(kGaugeTemplate);
    if (TemplateRef radar = engine::Template::Load(kRadarTemplate)) {
        // The radar hangs under the effect camera and so moves with it, which is why FindCameras
        // has to run earlier. Without that camera it hangs under this object.
        engine::GameObject* o = radar->Instantiate(world(), _camera ? _camera->transform() : transform());
        SetEffectLayer(o);
        enemyRaderParticleObj = o;
        enemyRaderParticleSys = o->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    enemyLockMarkerObj = engine::Template::Load(kMarkerTemplate);
    hitDamageSpritePrefab = engine::Template::Load(kDamageNumberTemplate);
    // The table names one template; its other pointers are null, and their slots in OptionEffect
    // stay empty.
    for (int i = 0; i < kOptionEffects; ++i)
        if (kOptionEffectTemplates[i]) OptionEffect[i] = engine::Template::Load(kOptionEffectTemplates[i]);
    MakeLockOnMarkers();
    if (engine::GameObject* hub = engine::Find("GameMaster")) {
        gameMasterObj = hub;
        gameMasterScript = hub->GetComponent<GameMaster>();
    }
    if (!gameMasterScript) engine::Log::Error("EffectManeger: no GameMaster on the object \"GameMaster\"");
    if (engine::GameObject* a = engine::Find("AudioManeger")) audioManegerScript = a->GetComponent<AudioManeger>();
    RegisterTemplates();
    // Must be set before the reset below, which builds the gauge objects only once this flag is
    // up, when their template and sprites have been loaded.
    started_ = true;
    EffectManegerInit();
}

void EffectManeger::RegisterTemplates() {
    for (const char* path : kEffectTemplates) {
        TemplateRef t = engine::Template::Load(path);
        if (!t) {
            // The slot stays empty: requests of that name are logged and shown nowhere.
            engine::Log::Error("EffectManeger: the effect template \"", path, "\" is missing or malformed");
            // No pool index is used up here, so the templates that follow move one place forward.
            // Find an entry by its name, not by its place in kEffectTemplates.
            continue;
        }
        // At the top of the scene: moving it and emitting in world space then walk no parents.
        engine::GameObject* o = t->Instantiate(world());
        SetEffectLayer(o);
        EffectObjectEntry(o);
    }
}

void EffectManeger::EffectManegerInit() {
    stopEffectParticleMoveFlag = false;
    // The pool stays registered: a reset only empties the rings.
    particleObjectBufferIndex = 0;
    // Setting the write and read index to the same value drops the waiting requests; the old slot
    // contents stay but are not read before being overwritten.
    effectObjectQueIndex = 0;
    cnt = 0;
    raderOffset = {0.5f, 0.4f, 0};
    hitDamegeObjCnt = 0;
    hitDamegeCnt = 0;
    hitDamegeQueIndex = 0;
    if (started_) MakeGaugeObjects();
    enemyHpGageQueCnt = 0;
    workVector1 = {20000, 20000, 20000};
    bloodSoulEffectIndex = 0;
    for (BloodSoulEffect& s : bloodSoulEffectBuffer) s.life = false;
}

// Sets the three references together, so they always belong to the same object; null clears them
// all.
void EffectManeger::PlayerObjectSet(engine::GameObject* heroine) {
    playerObj = heroine;
    playerTransform = heroine ? heroine->transform() : nullptr;
    playerScript = heroine ? heroine->GetComponent<controller>() : nullptr;
}

// --- The pool ----------------------------------------------------------------------

std::vector<std::string> EffectManeger::CheckEffectTemplate(const std::string& path, const std::string& text,
                                                            bool pooled) {
    // Gathers the problems as text instead of stopping at the first, except where no template or
    // no object results and nothing is left to inspect.
    std::vector<std::string> problems;
    std::string error;
    const TemplateRef t = engine::Template::Parse(path, text, error);
    if (!t) {
        problems.push_back(error);
        return problems;
    }
    engine::World& w = engine::Engine::Current().world();
    engine::GameObject* o = t->Instantiate(w, nullptr, &problems);
    if (!o) {
        problems.push_back("the template builds no object");
        return problems;
    }
    const std::vector<engine::ParticleSystem*> systems = o->GetComponentsInChildren<engine::ParticleSystem>(true);
    if (pooled) {
        if (systems.empty()) problems.push_back("a pooled effect needs a particle system");
        if (static_cast<int>(systems.size()) > kMaxSystems)
            problems.push_back(engine::Log::Concat("a pooled effect holds at most ", kMaxSystems,
                                                   " particle systems, not ", systems.size()));
        // Only the first system needs a burst, because EffectObjectEntry hands its count on to
        // later systems that have none.
        if (!systems.empty() && systems.front()->bursts.empty())
            problems.push_back("the first particle system has no burst: the effect would emit nothing");
    }
    // The trial object is removed before returning, so a check leaves nothing in the world.
    w.DestroyImmediate(o);
    return problems;
}

void EffectManeger::EffectObjectEntry(engine::GameObject* instance) {
    if (!instance) return;
    if (particleObjectBufferIndex < 0 || particleObjectBufferIndex >= kPoolSize) {
        engine::Log::Warning("EffectManeger: the pool holds ", kPoolSize, " effects; \"", instance->name(),
                             "\" is left out");
        return;
    }
    ParticleObject& e = particleObjectBuffer[particleObjectBufferIndex];
    // Starts from a blank entry, so no system or count of an earlier occupant survives.
    e = ParticleObject{};
    e.name = instance->name();
    e.object = instance;
    const std::vector<engine::ParticleSystem*> systems =
        instance->GetComponentsInChildren<engine::ParticleSystem>(true);
    if (static_cast<int>(systems.size()) > kMaxSystems)
        engine::Log::Warning("EffectManeger: \"", instance->name(), "\" has ", systems.size(),
                             " particle systems; the first ", kMaxSystems, " are used");
    // A system without bursts emits as many as the nearest earlier one that has a burst.
    int firstBurstMax = 0;
    for (engine::ParticleSystem* ps : systems) {
        if (e.systemCount == kMaxSystems) break;
        // Bursts of at most 12, none and 5 give the counts 12, 12 and 5. A system ahead of the
        // first burst gets 0.
        if (!ps->bursts.empty()) firstBurstMax = engine::TruncToIntClamped<int>(ps->bursts.front().count.max, 0);
        e.particleComponents[e.systemCount] = ps;
        e.emitterCnt[e.systemCount] = firstBurstMax;
        ++e.systemCount;
    }
    ++particleObjectBufferIndex;
}

// Returns the first match, so of two entries with the same name the later one is never found this
// way. The result is -1 when nothing matches.
int EffectManeger::NumberOf(std::string_view name) const {
    for (int i = 0; i < kPoolSize; ++i)
        if (IsCloneOf(particleObjectBuffer[i].name, name)) return i;
    return -1;
}

void EffectManeger::LogUnknownEffect(std::string_view name) {
    // The name is part of the key, so each unknown name is logged once, however often it is
    // requested.
    engine::Log::Once(engine::LogLevel::Warning, engine::Log::Concat("EffectManeger.unknown:", name),
                      engine::Log::Concat("EffectManeger: no pooled effect is named \"", name, "\""));
}

// Takes a position that is already projected. A number out of range or an entry without systems is
// ignored.
void EffectManeger::EffectObjectSet(int num, float x, float y, float z) {
    if (num < 0 || num >= kPoolSize) return;
    ParticleObject& e = particleObjectBuffer[num];
    if (e.systemCount == 0) return;
    // Only the first system is moved; the others follow if they sit below it in the tree.
    if (engine::ParticleSystem* first = e.particleComponents[0].Get()) first->transform()->SetPosition({x, y, z});
    for (int i = 0; i < e.systemCount; ++i)
        if (engine::ParticleSystem* ps = e.particleComponents[i].Get()) ps->Emit(e.emitterCnt[i]);
}

// Skips both the ring and the projection: the effect is emitted during the call, at exactly the
// coordinates given.
void EffectManeger::EffectObjectSetNow(std::string_view name, float x, float y, float z) {
    const int num = NumberOf(name);
    if (num < 0) {
        LogUnknownEffect(name);
        return;
    }
    EffectObjectSet(num, x, y, z);
}

// --- The ring and the frame ----------------------------------------------------------

void EffectManeger::EffectObjectQueSet(std::string_view name, engine::Vector3 position) {
    // No fill count: more than 299 requests between two drains overwrite the oldest.
    ParticleQue& slot = particleQueBuffer[effectObjectQueIndex];
    slot.name.assign(name);
    slot.particlePosition = position;
    // Wraps from 299 to 0. The index moves only after the slot is filled, so it always names the
    // next slot to write.
    effectObjectQueIndex = effectObjectQueIndex == kRingSize - 1 ? 0 : effectObjectQueIndex + 1;
}

void EffectManeger::DrainEffectRing() {
    // Equal indices mean an empty ring, so at most 299 of the 300 slots can wait at once. Leaving
    // here also spares the camera reads in a frame without requests.
    if (cnt == effectObjectQueIndex) return;
    std::optional<EffectCameraView> view;
    // One snapshot of the cameras serves the whole drain. Without both cameras the view stays
    // empty and the world positions are used unchanged.
    if (FindCameras()) view.emplace(*_mainCamera, *_camera);
    while (cnt != effectObjectQueIndex) {
        const ParticleQue& q = particleQueBuffer[cnt];
        const int num = NumberOf(q.name);
        if (num < 0) {
            LogUnknownEffect(q.name);
        } else {
            const engine::Vector3 p = view ? view->Project(q.particlePosition) : q.particlePosition;
            EffectObjectSet(num, p.x, p.y, p.z);
        }
        // Advances for unknown names too; otherwise one bad request would hold the loop at its
        // slot forever.
        cnt = cnt == kRingSize - 1 ? 0 : cnt + 1;
    }
}

void EffectManeger::Update() {
    // While the game stands still only the time stop moves; both rings keep their requests.
    if (engine::Time::TimeScale() == 0.0f) {
        if (stopEffectParticleMoveFlag) TimeStopStep();
        return;
    }
    // Someone gave the game its time back during a stop (the pause menu closing):
    // that stop is over, and must not wake again at the next pause to undo it.
    stopEffectParticleMoveFlag = false;
    DrainDamageNumbers();
    // An effect queued after this point in a frame waits for the next Update that runs with game
    // time moving.
    DrainEffectRing();
    MoveBloodSouls();
    DrawEnemyGauges();
    TurnLockOnMarkers();
    AdvanceDamageNumbers();
}
