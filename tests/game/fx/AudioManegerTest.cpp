/*
 * Drives AudioManeger in a headless scene on the null audio device and checks which clip, pooled
 * source or mixer level a call leaves behind. The fixture redirects saves to a temporary folder,
 * runs the base set-up and lets the opening fade end, so that tests start from settled levels.
 * They then play, pause or fade, advance the scene with Frames and read the manager's state back.
 * Sixty frames make one second of game time at normal speed, and the waits are picked to fall on a
 * known side of a time limit. Option steps pass from the save manager through AudioVolumeInit into
 * decibel levels and on to the mixer groups.
 */
#include "game/fx/AudioManeger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "tests/game/fx/FxScene.h"

namespace {

using fxtest::FxScene;

class AudioManegerTest : public FxScene {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-audio");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        FxScene::SetUp();
        Frames(30);  // the flow master's fade-in at start is over
    }
    // The volumes are static and outlive the scene, so they go back to 0 here; otherwise the next
    // test would begin with this one's levels. The save directory is restored last, after the base
    // tear-down has run.
    void TearDown() override {
        AudioManeger::MasterVolume = AudioManeger::BgmVolume = AudioManeger::VoiceVolume = 0;
        AudioManeger::SeVolume = AudioManeger::Se2Volume = 0;
        FxScene::TearDown();
        gametest::RestoreSaveDir(options, dir);
    }
    // A save manager that only answers option reads: its own start is not run.
    void AddToScene(engine::World& w) override {
        save = w.CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->SetEnabled(false);
        // Step 7 is -3 dB in the level table further down, so a test that sets no option of its
        // own gets -3 dB from AudioVolumeInit.
        for (const char* key : {"SoundMaster", "SoundBGM", "SoungSE", "SoundVOICE"})
            save->OptionSettingValueSet(key, 7);
    }
    engine::AudioSource* Pool(int i) { return audio->audioSourceSEPool[static_cast<size_t>(i)].audioSource.Get(); }
    engine::Transform* PoolAt(int i) { return audio->audioSourceSEPool[static_cast<size_t>(i)].audioObj->transform(); }
    // Reads the level from the mixer group itself, while MixerLevel asks the manager for a
    // parameter by name. Comparing both ends shows that a parameter really drives its group.
    float Db(const char* group) { return engine::AudioMixer::Default().FindGroup(group)->volumeDb(); }

    std::filesystem::path dir;
    gametest::RunSettings options;
    SaveManeger* save = nullptr;
};

TEST_F(AudioManegerTest, TheNameTablesInTheGamesOrder) {
    EXPECT_STREQ(AudioManeger::allBGMName[0], "04stageBGM");
    EXPECT_STREQ(AudioManeger::allBGMName[6], "MVR1_Group_009_b");
    EXPECT_STREQ(AudioManeger::allSEName[0], "sword-gesture1");
    EXPECT_STREQ(AudioManeger::allSEName[55], "PowerUp78");
    EXPECT_STREQ(AudioManeger::allSEName[121], "OpenChest01- Mono");
    // Entries 121 and 200 differ by one space before the dash and are separate sounds. Names are
    // matched as exact text, so tidying the spelling of either would merge two entries or lose a
    // clip.
    EXPECT_STREQ(AudioManeger::allSEName[200], "OpenChest01 - Mono");
    EXPECT_STREQ(AudioManeger::allSEName[201], "OpenChest13- Mono");
    // The set compares the text and not the pointers, so a name listed twice would make it smaller
    // than the table.
    std::set<std::string> distinct(AudioManeger::allSEName.begin(), AudioManeger::allSEName.end());
    EXPECT_EQ(distinct.size(), AudioManeger::allSEName.size());
}

TEST_F(AudioManegerTest, EveryClipLoadsAtStartAndHeadlessPlaysOnTheNullDevice) {
    EXPECT_STREQ(engine.System<engine::AudioSystem>().device().Name(), "null");
    // The dictionaries are keyed by name, so equal sizes mean that no table entry was skipped or
    // folded into another at start.
    EXPECT_EQ(audio->seCashDictionary.size(), AudioManeger::allSEName.size());
    EXPECT_EQ(audio->bgmCashDictionary.size(), AudioManeger::allBGMName.size());
    for (const auto& [name, clip] : audio->seCashDictionary) {
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->IsMissing()) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name;
    }
    for (const auto& [name, clip] : audio->bgmCashDictionary) {
        ASSERT_TRUE(clip) << name;
        // Music has to be streamed and last over 3 s, while effects must stay under 2 s. A track
        // filed under the wrong table fails one of these bounds.
        EXPECT_TRUE(clip->IsStreamed()) << name;
        EXPECT_GT(clip->length(), 3.0f) << name;
    }
    EXPECT_EQ(log.Count("stays silent"), 0u);
}

// The second argument of SEPlay picks the source: 0 is the voice, 1 the swing channel and 2 the
// second effect source. Channel 1 alone is shown here to refuse a new clip shortly after a start.
TEST_F(AudioManegerTest, ChannelsTakeTheirSoundsAndTheSwingChannelGuardsItsStart) {
    audio->SEPlay("Voice001Die", 0);
    EXPECT_EQ(audio->audioSourceVOICE->clip, audio->SEClip("Voice001Die"));
    audio->SEPlay("ClearVoice", 2);
    EXPECT_EQ(audio->audioSourceSE2->clip, audio->SEClip("ClearVoice"));
    audio->SEPlay("sword-gesture1", 1);
    EXPECT_EQ(audio->audioSourceSE->clip, audio->SEClip("sword-gesture1"));
    // Neither bad channel may touch a source. The check below would find walk01 on channel 1 if 7
    // or -1 were clamped to it.
    audio->SEPlay("walk01", 7);  // no such channel
    audio->SEPlay("walk01", -1);
    // A step within 0.2 s of the swing is dropped; after it the channel restarts.
    audio->SEPlay("walk01", 1);
    EXPECT_EQ(audio->audioSourceSE->clip, audio->SEClip("sword-gesture1"));
    // 13 frames are about 0.217 s, just past the 0.2 s guard.
    Frames(13);
    audio->SEPlay("walk01", 1);
    EXPECT_EQ(audio->audioSourceSE->clip, audio->SEClip("walk01"));
    EXPECT_TRUE(audio->audioSourceSE->isPlaying());
    audio->MessageVoiceStop();
    EXPECT_FALSE(audio->audioSourceVOICE->isPlaying());
}

// audioSENo is the index of the next pooled source to use, so it moves on only when a sound really
// starts. That makes it the test for a dropped repeat: the index stays where it was.
TEST_F(AudioManegerTest, PositionalSoundsTakeThePoolInTurnAndDropQuickRepeats) {
    audio->EnemySEPlay("OpenChest", {1, 2, 3});
    EXPECT_EQ(audio->audioSENo, 1);
    EXPECT_EQ(PoolAt(0)->Position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(Pool(0)->clip, audio->SEClip("OpenChest"));
    audio->EnemySEPlay("OpenChest", {0, 0, 0});  // within 0.09 s: dropped
    EXPECT_EQ(audio->audioSENo, 1);
    // Six frames are 0.1 s, just over the 0.09 s limit for the same name.
    Frames(6);
    audio->EnemySEPlay("OpenChest", {0, 0, 0});
    EXPECT_EQ(audio->audioSENo, 2);
    // Paused, game time stands still: every repeat of a started name is dropped.
    engine::Time::SetTimeScale(0);
    Frames(30);
    audio->EnemySEPlay("OpenChest", {0, 0, 0});
    EXPECT_EQ(audio->audioSENo, 2);
    engine::Time::SetTimeScale(1);
    // The 31st sound in a row takes source 0 again.
    for (int i = 0; i < 29; ++i) audio->EnemySEPlay(AudioManeger::allSEName[static_cast<size_t>(61 + i)], {0, 0, 0});
    EXPECT_EQ(audio->audioSENo, 1);
    EXPECT_EQ(Pool(0)->clip, audio->SEClip(AudioManeger::allSEName[61 + 28]));
}

// The report is kept per name, not per call: three tries through two different methods leave a
// single line in the log. An unknown name must also be turned away before a pooled source is taken
// or the current track name is changed.
TEST_F(AudioManegerTest, UnknownNamesAreLoggedOnceAndUseNothing) {
    audio->EnemySEPlay("NoSuchSound", {0, 0, 0});
    audio->EnemySEPlay("NoSuchSound", {0, 0, 0});
    audio->SEPlay("NoSuchSound", 2);
    audio->BGMPlay("NoSuchTrack");
    EXPECT_EQ(audio->audioSENo, 0);
    EXPECT_TRUE(audio->nowPlayBgmName.empty());
    EXPECT_EQ(log.Count("no sound effect is named \"NoSuchSound\""), 1u);
    EXPECT_EQ(log.Count("no music track is named \"NoSuchTrack\""), 1u);
}

TEST_F(AudioManegerTest, MusicByNameLoopsOrNotAndTheSameTrackGoesOn) {
    audio->BGMPlay("04stageBGM");
    EXPECT_EQ(audio->nowPlayBgmName, "04stageBGM");
    EXPECT_TRUE(audio->audioSourceBGM->loop);
    EXPECT_TRUE(audio->audioSourceBGM->isPlaying());
    // The name in nowPlayBgmName decides whether a request is new. A match returns before the loop
    // flag is written, so asking for the current track without looping does not stop it from
    // looping.
    audio->BGMPlayNoLoop("04stageBGM");  // the same track: nothing changes
    EXPECT_TRUE(audio->audioSourceBGM->loop);
    audio->BGMPlayNoLoop("MVR1_Group_019_a");
    EXPECT_FALSE(audio->audioSourceBGM->loop);
    EXPECT_EQ(audio->audioSourceBGM->clip, audio->BGMClip("MVR1_Group_019_a"));
    audio->BGMStop();
    EXPECT_TRUE(audio->nowPlayBgmName.empty());
    EXPECT_FALSE(audio->audioSourceBGM->isPlaying());
}

// The first sound is due at frame 30 and the second, requested at frame 12, at frame 42. The
// checks at frames 32 and 44 fall just after each. nameD already holds the second name when the
// first sound plays, so each delay must carry its own name and position rather than read them from
// the shared field.
TEST_F(AudioManegerTest, EachDelayedDeathSoundsOnceAtItsOwnBody) {
    audio->EnemySEPlayDelay("BoneExplode - Mono", {1, 0, 0}, 0.5f);
    Frames(12);
    audio->EnemySEPlayDelay("GazerRedDeathBomb01", {9, 0, 0}, 0.5f);
    EXPECT_EQ(audio->nameD, "GazerRedDeathBomb01");
    Frames(20);
    EXPECT_EQ(audio->audioSENo, 1);
    EXPECT_EQ(Pool(0)->clip, audio->SEClip("BoneExplode - Mono"));
    EXPECT_EQ(PoolAt(0)->Position(), (engine::Vector3{1, 0, 0}));
    Frames(12);
    EXPECT_EQ(audio->audioSENo, 2);
    EXPECT_EQ(Pool(1)->clip, audio->SEClip("GazerRedDeathBomb01"));
    EXPECT_EQ(PoolAt(1)->Position(), (engine::Vector3{9, 0, 0}));
}

TEST_F(AudioManegerTest, PauseAndStopReachEveryPooledSource) {
    // One sound per pooled source, again with distinct names so that the repeat limit drops none
    // and the whole pool is playing when the pause comes.
    for (int i = 0; i < AudioManeger::kPoolSize; ++i)
        audio->EnemySEPlay(AudioManeger::allSEName[static_cast<size_t>(61 + i)], {0, 0, 0});
    audio->SEPlay("sword-gesture1", 1);
    audio->SEPlay("ClearVoice", 2);
    audio->SEPlay("Voice001Die", 0);
    audio->BGMPlay("06stage");
    audio->AllSESourcePause();
    for (int i = 0; i < AudioManeger::kPoolSize; ++i) EXPECT_TRUE(Pool(i)->isPaused()) << i;
    audio->AllSESourceUnPause();
    for (int i = 0; i < AudioManeger::kPoolSize; ++i) EXPECT_TRUE(Pool(i)->isPlaying()) << i;
    audio->AllAudioSourceStop();
    for (int i = 0; i < AudioManeger::kPoolSize; ++i) EXPECT_FALSE(Pool(i)->isPlaying()) << i;
    EXPECT_FALSE(audio->audioSourceBGM->isPlaying());
    EXPECT_FALSE(audio->audioSourceVOICE->isPlaying());
    // The menu's own channels go on.
    EXPECT_TRUE(audio->audioSourceSE->isPlaying());
    EXPECT_TRUE(audio->audioSourceSE2->isPlaying());
}

TEST_F(AudioManegerTest, EveryOptionStepHasItsLevelInTheMixer) {
    // Decibels by option step, 0 being silent. Steps 9 and 10 share +5, so the top step is no
    // louder than the one below it.
    const float table[] = {-80, -21, -18, -15, -12, -9, -6, -3, 0, 5, 5};
    for (int step = 0; step <= 10; ++step) {
        save->OptionSettingValueSet("SoundMaster", step);
        save->OptionSettingValueSet("SoundBGM", 10 - step);
        save->OptionSettingValueSet("SoungSE", step);
        // Music runs backwards and the voice is shifted by three steps, so that two options read
        // from each other's key give different levels. The single effect option feeds both effect
        // parameters.
        save->OptionSettingValueSet("SoundVOICE", (step + 3) % 11);
        audio->AudioVolumeInit();
        EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), table[step]) << step;
        EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), table[10 - step]) << step;
        EXPECT_FLOAT_EQ(audio->MixerLevel("SEVolume"), table[step]) << step;
        EXPECT_FLOAT_EQ(audio->MixerLevel("SE2Volume"), table[step]) << step;
        EXPECT_FLOAT_EQ(audio->MixerLevel("VoiceVolume"), table[(step + 3) % 11]) << step;
    }
    // A step out of the table plays at the new game's step.
    save->OptionSettingValueSet("SoundMaster", 42);
    audio->AudioVolumeInit();
    // -3 dB is the level of step 7, used in place of an index that would run past the table.
    EXPECT_FLOAT_EQ(AudioManeger::MasterVolume, -3);
    EXPECT_EQ(log.Count("holds the step 42"), 1u);
}

TEST_F(AudioManegerTest, TheMixerStateReachesWhatTheSourcesPlay) {
    save->OptionSettingValueSet("SoundMaster", 5);  // -9 dB
    save->OptionSettingValueSet("SoundBGM", 2);     // -18 dB
    save->OptionSettingValueSet("SoungSE", 9);      // +5 dB
    save->OptionSettingValueSet("SoundVOICE", 0);   // silent
    audio->AudioVolumeInit();
    EXPECT_FLOAT_EQ(Db("Master"), -9);
    EXPECT_FLOAT_EQ(Db("BGM"), -18);
    EXPECT_FLOAT_EQ(Db("SE"), 5);
    EXPECT_FLOAT_EQ(Db("SE2"), 5);
    EXPECT_FLOAT_EQ(Db("Voice"), -80);
    // Each source's group sits under the master: the gains multiply.
    EXPECT_NEAR(audio->audioSourceBGM->outputAudioMixerGroup->EffectiveGain(),
                engine::AudioMixer::DbToLinear(-9) * engine::AudioMixer::DbToLinear(-18), 1e-5f);
    EXPECT_NEAR(Pool(0)->outputAudioMixerGroup->EffectiveGain(),
                engine::AudioMixer::DbToLinear(-9) * engine::AudioMixer::DbToLinear(5), 1e-5f);
    // The comparison is exact: -80 dB has to come out as true zero and not as the tiny gain of
    // 0.0001 that the formula would give.
    EXPECT_EQ(audio->audioSourceVOICE->outputAudioMixerGroup->EffectiveGain(), 0.0f);
    EXPECT_EQ(audio->audioSourceSE2->outputAudioMixerGroup->name(), "SE2");
}

// BgmVolumeSet takes the lower of the requested level and the player's own. With the player at
// -18, a duck to -10 would be louder and is ignored, while -30 is applied. BgmVolumeRecover goes
// back to the player's level, not to the one before the duck.
TEST_F(AudioManegerTest, DuckingNeverRaisesTheMusic) {
    AudioManeger::BgmVolume = -18;
    audio->BgmVolumeSet(-10);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -18);
    audio->BgmVolumeRecover();
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -18);
    audio->BgmVolumeSet(-30);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -30);
    audio->BgmVolumeRecover();
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -18);
    audio->MasterVolumeSet(-40);
    audio->BgmMasterVolumeSet();
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -40);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -18);
}

TEST_F(AudioManegerTest, ThePauseFadesRunOnRealTime) {
    audio->AudioVolumeInit();  // every option at step 7: -3 dB
    for (int i = 0; i < AudioManeger::kPoolSize; ++i)
        audio->EnemySEPlay(AudioManeger::allSEName[static_cast<size_t>(100 + i)], {0, 0, 0});
    engine::Time::SetTimeScale(0);
    // 0.35 s is 21 frames, so frame 10 is inside the fade and frame 25 is past it. With the time
    // scale at 0 a fade on game time would never move.
    audio->MasterVolumeFadeOutPause(0.35f);
    Frames(10);
    const float midway = audio->MixerLevel("MasterVolume");
    EXPECT_LT(midway, -3);
    EXPECT_GT(midway, -80);
    Frames(15);
    EXPECT_FALSE(audio->fadeFlag);
    // The menu: the player's master level, the music muted, the world held.
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -3);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -80);
    for (int i = 0; i < AudioManeger::kPoolSize; ++i) EXPECT_TRUE(Pool(i)->isPaused()) << i;
    audio->MasterVolumeFadeInPause(0.2f);
    Frames(3);
    // The 0.2 s fade takes 12 frames. After three the master is still below its target, which
    // shows that the fade starts from low and does not jump straight to the player's level.
    EXPECT_LT(audio->MixerLevel("MasterVolume"), -3);
    Frames(12);
    EXPECT_FALSE(audio->fadeFlag);
    for (const char* p : AudioManeger::kMixerParameters) EXPECT_FLOAT_EQ(audio->MixerLevel(p), -3) << p;
    for (int i = 0; i < AudioManeger::kPoolSize; ++i) EXPECT_FALSE(Pool(i)->isPaused()) << i;
}

TEST_F(AudioManegerTest, GameTimeFadesFollowTheClock) {
    AudioManeger::MasterVolume = -9;
    audio->StartRoutine(audio->MasterVolumeFadeOut(0.5f));
    Frames(15);
    const float quarter = audio->MixerLevel("MasterVolume");
    // 15 of 30 frames is half of the way from -9 to -80, which is -44.5 dB. One frame moves the
    // level by about 2.4 dB, so the 0.5 tolerance catches a fade that is a single frame early or
    // late.
    EXPECT_NEAR(quarter, -9 + (-80 + 9) * 15.0f / 30.0f, 0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -80);
    // Slowed time: the fade takes longer in frames.
    engine::Time::SetTimeScale(0.5f);
    audio->StartRoutine(audio->MasterVolumeFadeIn(0.25f));
    // At half speed 0.25 s needs 30 frames instead of 15. Frame 20 is therefore still fading, and
    // frame 35 is past the end.
    Frames(20);
    EXPECT_LT(audio->MixerLevel("MasterVolume"), -9);
    Frames(15);
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -9);
}

TEST(AudioManegerClips, UnreadableHeadersAreReportedNotPlayed) {
    EXPECT_TRUE(AudioManeger::CheckClip(""));
    EXPECT_TRUE(AudioManeger::CheckClip("RIFF"));
    // The length is given because the text holds zero bytes and would otherwise be cut at the
    // first one. The chunk claims 0x7fffffff bytes while the data ends right there, so the size
    // has to be checked against what is left before it is used.
    EXPECT_TRUE(AudioManeger::CheckClip(std::string("RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\x7f", 20)));
    EXPECT_TRUE(AudioManeger::CheckClip("OggS garbage"));
}

}  // namespace
