#include "game/fx/AudioManeger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace {

class AudioManegerTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = engine.world().CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
        Frames(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        AudioManeger::MasterVolume = AudioManeger::BgmVolume = AudioManeger::VoiceVolume = 0;
        AudioManeger::SeVolume = AudioManeger::Se2Volume = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }

    engine::Engine engine;
    AudioManeger* audio = nullptr;
};

TEST_F(AudioManegerTest, StepTableIsTheOptionLoudness) {
    EXPECT_EQ(AudioManeger::soundVolumeTable[0], -80);
    EXPECT_EQ(AudioManeger::soundVolumeTable[8], 0);
    EXPECT_EQ(AudioManeger::soundVolumeTable[9], AudioManeger::soundVolumeTable[10]);
}

TEST_F(AudioManegerTest, PositionalRepeatsWithinTheGuardAreDropped) {
    audio->EnemySEPlay("OpenChest", {0, 0, 0});
    audio->EnemySEPlay("OpenChest", {1, 0, 0});
    EXPECT_EQ(audio->audioSENo, 1);
    Frames(6);  // 0.1 s of game time
    audio->EnemySEPlay("OpenChest", {1, 0, 0});
    EXPECT_EQ(audio->audioSENo, 2);
    // Paused, game time stands still: every repeat is dropped.
    engine::Time::SetTimeScale(0);
    Frames(30);
    audio->EnemySEPlay("OpenChest", {1, 0, 0});
    EXPECT_EQ(audio->audioSENo, 2);
    // The pool is taken in turn and wraps after the 30th source.
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 28; ++i) audio->EnemySEPlay("Hit" + std::to_string(i), {0, 0, 0});
    EXPECT_EQ(audio->audioSENo, 0);
}

TEST_F(AudioManegerTest, MusicByNameAndDucking) {
    audio->BGMPlay("04stageBGM");
    EXPECT_EQ(audio->nowPlayBgmName, "04stageBGM");
    audio->BGMStop();
    EXPECT_TRUE(audio->nowPlayBgmName.empty());

    AudioManeger::BgmVolume = -18;  // the music option at step 2
    audio->BgmVolumeSet(-10);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -18);
    audio->BgmVolumeSet(-30);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -30);
    audio->BgmVolumeRecover();
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -18);
}

TEST_F(AudioManegerTest, PauseFadeRunsOnRealTime) {
    AudioManeger::MasterVolume = -3;
    AudioManeger::BgmVolume = -6;
    audio->MasterVolumeFadeOutPause(0.35f);
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_LT(audio->MixerLevel("MasterVolume"), -3);
    EXPECT_TRUE(audio->fadeFlag);
    Frames(20);
    EXPECT_FALSE(audio->fadeFlag);
    // During the pause menu: the player's master level, the music muted.
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -3);
    EXPECT_FLOAT_EQ(audio->MixerLevel("BGMVolume"), -80);
}

TEST_F(AudioManegerTest, GameTimeFadeEndsAtItsLevel) {
    AudioManeger::MasterVolume = -9;
    audio->StartRoutine(audio->MasterVolumeFadeOut(0.5f));
    Frames(10);
    const float midway = audio->MixerLevel("MasterVolume");
    EXPECT_LT(midway, -9);
    EXPECT_GT(midway, -80);
    Frames(30);
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -80);
    audio->StartRoutine(audio->MasterVolumeFadeIn(0.25f));
    Frames(30);
    EXPECT_FLOAT_EQ(audio->MixerLevel("MasterVolume"), -9);
}

}  // namespace
