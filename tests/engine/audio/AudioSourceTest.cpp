/*
 * Plays sources in a real Engine whose audio device makes no sound but lists its voices, so each
 * effect can be read both from the source and from the device. The fixture puts short silent WAVs
 * into the global Resources, and the tests start sources, step the engine in frames of 1/60 s and
 * compare times, voice counts and settings. Levels and positions reach the device during a step,
 * so a change needs one more frame before the device is asked. The attenuation and pan tables call
 * static functions and need no engine.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

// Six frames make 0.1 s, which the expected times below build on.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::Get().AddMemory("SE/half", Resources::Kind::Audio, test::MakeWav(0.5));
        Resources::Get().AddMemory("SE/one", Resources::Kind::Audio, test::MakeWav(1.0));
        Resources::Get().AddMemory("BGM/song", Resources::Kind::Audio, test::MakeWav(2.0));
    }
    // Resources outlives the fixture, so the clips added in SetUp must be taken out again.
    void TearDown() override { Resources::Get().ClearMemory(); }

    AudioSource* MakeSource(const std::string& clip, Vector3 pos = {0, 0, 0}) {
        GameObject* o = engine.world().CreateGameObject("Source");
        o->transform()->SetPosition(pos);
        auto* s = o->AddComponent<AudioSource>();
        // Turned off so that a source starts only when a test calls Play, or when the test turns
        // it on again.
        s->playOnAwake = false;
        // An empty name leaves the source without a clip, which lets a test choose streaming
        // before it sets one.
        if (!clip.empty()) s->SetClip(clip);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // The cast is unchecked: it holds as long as the Engine made by this fixture runs on the null
    // device.
    NullAudioDevice& Device() { return static_cast<NullAudioDevice&>(engine.System<AudioSystem>().device()); }

    Engine engine;
};

TEST_F(AudioSourceTest, PlayAdvancesWithRealTimeAndEnds) {
    AudioSource* s = MakeSource("SE/half");
    ASSERT_TRUE(s->clip);
    EXPECT_NEAR(s->clip->length(), 0.5f, 1e-6f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    // Time scale does not slow sound down.
    Time::SetTimeScale(0);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    Time::SetTimeScale(1);
    // 29 frames in all are 0.483 s, just short of the clip's 0.5 s, and two more make 0.517 s.
    // Exactly 30 frames would leave the answer to float rounding.
    Frames(17);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    // A clip that ran out reports time 0, not its length.
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(engine.System<AudioSystem>().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopWrapsPauseAndGlobalPauseHoldTime) {
    AudioSource* s = MakeSource("SE/half");
    s->loop = true;
    s->Play();
    Frames(36);  // 0.6 s
    EXPECT_TRUE(s->isPlaying());
    // 0.6 s into a 0.5 s loop wraps to 0.1 s.
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);

    // Pausing the source and pausing the listener both hold the time, but they answer differently:
    // the paused source says it is not playing, while under the global pause it still says it is.
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(10);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    AudioListener::SetPause(true);
    EXPECT_TRUE(Device().IsPaused());
    Frames(10);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetPause(false);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsOneShotsOverlapAndStopEndsAll) {
    AudioSource* s = MakeSource("SE/one");
    s->Play();
    Frames(30);
    // A second Play replaces the source's own voice, so the count stays 1. One-shots add voices
    // beside it, which gives 3 further down, and Stop ends them together with the main one.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(Device().ActiveVoiceCount(), 1u);
    s->PlayOneShot(AudioClip::Load("SE/half"), 0.5f);
    s->PlayOneShot(AudioClip::Load("se/HALF"), 0.5f);  // same cached clip, any letter case
    EXPECT_EQ(engine.System<AudioSystem>().CachedClipCount(), 2u);
    EXPECT_EQ(Device().ActiveVoiceCount(), 3u);
    ASSERT_EQ(Device().VoicesOf("half").size(), 2u);
    // The one-shot's scale of 0.5 multiplies the source's volume, here still 1.
    EXPECT_NEAR(Device().VoicesOf("half")[0]->settings.volume, 0.5f, 1e-6f);
    s->Stop();
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, SetTimeSeeksAndStartsLater) {
    AudioSource* s = MakeSource("SE/one");
    // With nothing playing the time is kept as the start position for the next Play; during
    // playback the same call seeks at once.
    s->SetTime(0.75f);
    s->Play();
    EXPECT_NEAR(s->time(), 0.75f, 1e-6f);
    s->SetTime(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOncePlaysSilence) {
    test::LogCapture log;
    AudioSource* a = MakeSource("SE/nothing-here");
    AudioSource* b = MakeSource("SE/nothing-here");
    // A missing sound still yields a clip object, a silent one shared by both sources, so callers
    // need no null check after SetClip.
    ASSERT_TRUE(a->clip);
    EXPECT_TRUE(a->clip->IsSilent());
    EXPECT_EQ(a->clip, b->clip);
    a->Play();
    b->Play();
    b->PlayOneShot(AudioClip::Load("SE/nothing-here"));
    Frames(2);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
    // Two sources and a one-shot ask for the same path, yet one message is logged.
    EXPECT_EQ(log.Count("nothing-here"), 1u);
}

TEST_F(AudioSourceTest, ClipWithAnUnplayableRateIsRefusedWithItsPath) {
    test::LogCapture log;
    std::string wav = test::MakeWav(0.5);
    // Bytes 24 to 27 of this WAV layout hold the sample rate, low byte first, so 00 00 00 80 reads
    // as 2147483648.
    wav[24] = wav[25] = wav[26] = 0;
    wav[27] = '\x80';  // a sample rate of 2^31
    Resources::Get().AddMemory("SE/bad-rate", Resources::Kind::Audio, wav);
    AudioSource* s = MakeSource("SE/bad-rate");
    ASSERT_TRUE(s->clip);
    EXPECT_TRUE(s->clip->IsSilent());
    s->Play();
    Frames(2);
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
    EXPECT_EQ(log.Count("SE/bad-rate: WAV sample rate 2147483648 Hz"), 1u);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDisablingStops) {
    AudioSource* s = MakeSource("SE/one");
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
    // Play on an inactive object is ignored.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    // Set only after the object is active again, so the playback seen below comes from the enabled
    // switch and not from SetActive.
    s->playOnAwake = true;
    s->SetEnabled(false);
    s->SetEnabled(true);  // plays on enable
    EXPECT_TRUE(s->isPlaying());
    // Destroying the object must give its voice back to the device.
    engine.world().DestroyImmediate(s->gameObject());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
}

// The range is 1 to 20. Logarithmic gain is minDistance / distance, so 10 gives 0.1, and beyond 20
// it stays at 1/20 = 0.05. Linear gain falls evenly to zero: (20 - 10.5) / 19 = 0.5.
TEST(AudioSourceSpatialTest, AttenuationTable) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float gain;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 0.0f, 1.0f},    {AudioRolloffMode::Logarithmic, 1.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 2.0f, 0.5f},    {AudioRolloffMode::Logarithmic, 10.0f, 0.1f},
        {AudioRolloffMode::Logarithmic, 100.0f, 0.05f},  // held at maxDistance 20
        {AudioRolloffMode::Linear, 0.5f, 1.0f},         {AudioRolloffMode::Linear, 10.5f, 0.5f},
        {AudioRolloffMode::Linear, 20.0f, 0.0f},        {AudioRolloffMode::Linear, 50.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSource::Attenuation(c.mode, c.distance, 1.0f, 20.0f), c.gain, 1e-6f) << c.distance;
    // Degenerate ranges stay finite.
    EXPECT_EQ(AudioSource::Attenuation(AudioRolloffMode::Linear, 5.0f, 5.0f, 1.0f), 1.0f);
    // With the maximum below the minimum there is no slope left: full gain up to the minimum
    // distance, silence past it.
    EXPECT_EQ(AudioSource::Attenuation(AudioRolloffMode::Linear, 6.0f, 5.0f, 1.0f), 0.0f);
    // A minimum of 0 would make minDistance / distance zero everywhere; the gain is expected to
    // stay above that.
    EXPECT_GT(AudioSource::Attenuation(AudioRolloffMode::Logarithmic, 6.0f, 0.0f, 10.0f), 0.0f);
}

// Pan is the sideways share of the direction to the sound, in the listener's own axes: for {3, 0,
// 3} it is 3 / sqrt(18) = 0.7071. Turning round swaps the sides, and a sound at the listener's own
// position gives 0 instead of a division by zero.
TEST(AudioSourceSpatialTest, PanFollowsListenerFacing) {
    const Quaternion facingZ = math::Identity();
    const Quaternion facingBack = math::Euler(0, 180, 0);
    const Quaternion facingX = math::Euler(0, 90, 0);  // left-handed yaw: +z turns to +x
    struct Case {
        Quaternion rot;
        Vector3 point;
        float pan;
    } cases[] = {
        {facingZ, {5, 0, 0}, 1.0f},        {facingZ, {-5, 0, 0}, -1.0f},   {facingZ, {0, 0, 5}, 0.0f},
        {facingZ, {3, 0, 3}, 0.70710678f}, {facingBack, {5, 0, 0}, -1.0f}, {facingX, {0, 0, -5}, 1.0f},
        {facingZ, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioSource::PanFrom({0, 0, 0}, c.rot, c.point), c.pan, 1e-5f);
}

TEST_F(AudioSourceTest, PositionalVolumeAndPanFromListener) {
    GameObject* ears = engine.world().CreateGameObject("Camera");
    ears->AddComponent<AudioListener>();
    AudioSource* right = MakeSource("SE/one", {4, 0, 0});
    right->spatialBlend = 1;
    right->Play();
    // Without spatial blend the 40 units of distance do not count; only the source's own volume
    // and panStereo do.
    AudioSource* flat = MakeSource("SE/one", {-40, 0, 0});
    flat->panStereo = -0.5f;
    flat->volume = 0.8f;
    flat->Play();
    AudioSource* half = MakeSource("SE/one", {0, 0, 10});
    half->spatialBlend = 0.5f;
    half->rolloffMode = AudioRolloffMode::Linear;
    // At distance 10 the linear gain is (19 - 10) / 18 = 0.5, and a blend of 0.5 takes the middle
    // between that and 1.
    half->maxDistance = 19;
    half->Play();
    Frames(1);
    const AudioListener* l = engine.System<AudioSystem>().ActiveListener();
    ASSERT_EQ(l, ears->GetComponent<AudioListener>());
    auto r = right->ComputeSettings(l, 1);
    // Distance 4 with logarithmic rolloff gives 1/4.
    EXPECT_NEAR(r.volume, 0.25f, 1e-6f);
    EXPECT_NEAR(r.pan, 1.0f, 1e-6f);
    auto f = flat->ComputeSettings(l, 1);
    EXPECT_NEAR(f.volume, 0.8f, 1e-6f);
    EXPECT_NEAR(f.pan, -0.5f, 1e-6f);
    auto h = half->ComputeSettings(l, 1);
    EXPECT_NEAR(h.volume, 0.75f, 1e-6f);  // halfway between 1 and the linear 0.5
    EXPECT_NEAR(h.pan, 0.0f, 1e-6f);

    // The device got the same numbers; moving the listener changes them next frame.
    ears->transform()->SetPosition({4, 0, -1});
    Frames(1);
    bool found = false;
    // The three voices share one clip, so the right one is found by its settings. Only the source
    // now 1 unit straight ahead has volume 1 and pan 0; the flat one keeps 0.8 and the
    // half-blended one is off to the side.
    for (const auto* v : Device().VoicesOf("one"))
        if (std::abs(v->settings.volume - 1.0f) < 1e-6f && std::abs(v->settings.pan) < 1e-6f) found = true;
    EXPECT_TRUE(found) << "the 3D source right in front of the listener plays at full volume";
}

TEST_F(AudioSourceTest, MixerGroupsScaleTheOutput) {
    AudioMixer& mixer = AudioMixer::Default();
    mixer.ExposeVolume("MasterVolume", "Master");
    mixer.ExposeVolume("BGMVolume", "BGM");
    AudioSource* bgm = MakeSource("SE/one");
    bgm->SetOutput("BGM");
    ASSERT_EQ(bgm->outputAudioMixerGroup, mixer.FindGroup("BGM"));
    AudioSource* plain = MakeSource("SE/one");
    bgm->Play();
    plain->Play();
    mixer.SetFloat("BGMVolume", -20);
    mixer.SetFloat("MasterVolume", -6.0206f);
    Frames(1);
    // BGM at 0.1 under a Master at 0.5 gives 0.05.
    EXPECT_NEAR(bgm->ComputeSettings(nullptr, 1).volume, 0.05f, 1e-5f);
    EXPECT_NEAR(plain->ComputeSettings(nullptr, 1).volume, 0.5f, 1e-5f);  // no group: the Master
    mixer.SetFloat("MasterVolume", -80);
    Frames(1);
    for (const auto* v : Device().VoicesOf("one")) EXPECT_EQ(v->settings.volume, 0.0f);
    // A mixer named in the group path is its own tree.
    bgm->SetOutput("Menu/Clicks");
    EXPECT_EQ(&bgm->outputAudioMixerGroup->mixer(), engine.System<AudioSystem>().FindMixer("Menu"));
}

TEST_F(AudioSourceTest, VoiceStealingByPriority) {
    AudioSystem& sys = engine.System<AudioSystem>();
    ASSERT_EQ(sys.maxVoices, 40);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(MakeSource("SE/one"));
        sources.back()->priority = i == 0 ? 0 : 128;
        sources.back()->Play();
        // One frame between starts gives the voices different ages, so "oldest" has one answer.
        // Forty frames are 0.67 s, less than the 1 s clip, so none ends by itself before the limit
        // is reached.
        Frames(1);
    }
    EXPECT_EQ(sys.ActiveVoiceCount(), 40);
    AudioSource* extra = MakeSource("SE/one");
    extra->Play();  // takes the oldest voice of equal priority, not the important first one
    EXPECT_EQ(sys.ActiveVoiceCount(), 40);
    EXPECT_TRUE(extra->isPlaying());
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying());

    AudioSource* unimportant = MakeSource("SE/one");
    // A higher number means less important, so 200 loses to the voices at 128 and to the one at 0.
    unimportant->priority = 200;
    unimportant->Play();  // everyone matters more: dropped
    EXPECT_FALSE(unimportant->isPlaying());
    EXPECT_EQ(sys.ActiveVoiceCount(), 40);
}

TEST_F(AudioSourceTest, StreamedMusicUsesTheOneMusicStream) {
    AudioSource* a = MakeSource("");
    a->SetStreaming(true);
    a->SetClip("BGM/song");
    a->loop = true;
    AudioSource* b = MakeSource("");
    b->SetStreaming(true);
    b->SetClip("BGM/song");
    ASSERT_TRUE(a->clip->IsStreamed());
    a->Play();
    ASSERT_NE(Device().Music(), nullptr);
    EXPECT_TRUE(Device().Music()->settings.loop);
    // The music stream is counted apart from the ordinary voices.
    EXPECT_EQ(Device().ActiveVoiceCount(), 0u);
    Frames(150);  // 2.5 s: looped
    EXPECT_TRUE(a->isPlaying());
    // 150 frames are 2.5 s of a 2 s loop, which leaves 0.5 s.
    EXPECT_NEAR(a->time(), 0.5f, 1e-3f);
    // With a single stream, starting the second source ends the first, even though that one loops.
    b->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // 121 frames are 2.017 s, just past the end of the clip, and this source does not loop.
    Frames(121);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(Device().Music(), nullptr);
}

TEST_F(AudioSourceTest, TemplateFieldsAndPlayOnAwake) {
    std::string err;
    auto t = Template::Parse("Test/Speaker",
                             R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "SE/half",
                                 "loop": true, "volume": 0.5, "spatialBlend": 1, "rolloffMode": "linear",
                                 "outputAudioMixerGroup": "SE"}]})",
                             err);
    ASSERT_TRUE(t) << err;
    GameObject* o = t->Instantiate(engine.world());
    ASSERT_NE(o, nullptr);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // The template does not mention playOnAwake, so its default applies and the sound starts
    // during Instantiate, before any frame has run.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(s->outputAudioMixerGroup, AudioMixer::Default().FindGroup("SE"));
    EXPECT_NEAR(s->clip->length(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
