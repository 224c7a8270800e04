// The sound manager's switches, volumes and files, on a recording audio engine and a real
// key/value store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/services/NullAudioEngine.h"
#include "game/progress/QMSoundManager.h"
#include "support/GameTestEnvironment.h"

namespace {

// Each test reads the manager's work from two places: the strings and volumes the recording engine
// holds, and the switches in env.store(). SetUp builds no manager, so a test can write stored
// switches first and then call start().
class SoundManager : public ::testing::Test {
protected:
    void SetUp() override { engine::AudioEngine::install(&audio); }
    // Runs while env and audio are still alive, which matters because deleting the manager writes
    // both switches to the store. Deleting the null that existingInstance() gives after a close
    // does nothing.
    void TearDown() override { delete QMSoundManager::existingInstance(); }

    // Builds a manager as a new start of the program would.
    QMSoundManager* start() {
        // Cleared first, so the record begins with this start and holds nothing from an earlier
        // manager.
        audio.clearCalls();
        return QMSoundManager::getInstance();
    }
    void restartProgram() {
        // The manager goes first, so that the switches it writes on closing are in the store
        // before the restart.
        delete QMSoundManager::existingInstance();
        env.restart();
    }
    // Returns the matching calls in the order they were made. With a start position of 0, rfind
    // can match at the beginning of the string alone, which makes it a prefix test.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : audio.calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    testing_support::GameTestEnvironment env;
    engine::NullAudioEngine audio;
};

TEST_F(SoundManager, StartUpSetsVolumesThenPreloadsTheEffectsInOrder) {
    QMSoundManager* sound = start();
    EXPECT_FALSE(sound->isMusicOff());
    EXPECT_FALSE(sound->isSoundOff());
    // The whole record is compared, so an extra, missing or reordered call fails the test. Music
    // starts at 0.5 and effects at 1, and both volumes are set before the first load.
    std::vector<std::string> expected = {
        "setMusicVolume 0.5",  "setSoundVolume 1",
        "loadSound kick.mp3",         "loadSound buttonclick.mp3",
        "loadSound rock_crack_0.mp3", "loadSound rock_crack_1.mp3",
        "loadSound rock_crack_2.mp3", "loadSound rock_crack_3.mp3",
        "loadSound countdown.mp3",    "loadSound win.mp3",
        "loadSound lose.mp3",         "loadSound prize.mp3",
        "loadSound coin.mp3"};
    EXPECT_EQ(audio.calls(), expected);  // the music track is not preloaded
    EXPECT_EQ(QMSoundManager::getInstance(), sound);
}

TEST_F(SoundManager, StoredSwitchesDecideTheStartVolumes) {
    struct Case {
        bool musicOff, soundOff;
        float music, effects;
    } cases[] = {{false, false, 0.5f, 1.0f},
                 {true, false, 0.0f, 1.0f},
                 {false, true, 0.5f, 0.0f},
                 {true, true, 0.0f, 0.0f}};
    // Each round overwrites both keys before start(), because the manager takes its switches from
    // the store when it is built. The restart at the end removes this round's manager; without it
    // the next start() would return the same object.
    for (const Case& c : cases) {
        env.store().setBool(QMSoundManager::kMusicOffKey, c.musicOff);
        env.store().setBool(QMSoundManager::kSoundOffKey, c.soundOff);
        QMSoundManager* sound = start();
        EXPECT_EQ(sound->isMusicOff(), c.musicOff);
        EXPECT_EQ(sound->isSoundOff(), c.soundOff);
        EXPECT_FLOAT_EQ(audio.getMusicVolume(), c.music) << c.musicOff;
        EXPECT_FLOAT_EQ(audio.getSoundVolume(), c.effects) << c.soundOff;
        // A volume asked for while the switch is off stays 0.
        sound->setMusicVolume(0.8f);
        sound->setSoundFXVolume(0.8f);
        // Each switch gates its own volume and leaves the other alone: with music off and sound
        // on, asking for 0.8 twice leaves music at 0 and moves effects to 0.8.
        EXPECT_FLOAT_EQ(audio.getMusicVolume(), c.musicOff ? 0.0f : 0.8f);
        EXPECT_FLOAT_EQ(audio.getSoundVolume(), c.soundOff ? 0.0f : 0.8f);
        restartProgram();
    }
}

TEST_F(SoundManager, EffectsSoundTheSameAfterARestartAsAfterSwitchingThemOn) {
    env.store().setBool(QMSoundManager::kSoundOffKey, true);
    QMSoundManager* sound = start();
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 0.0f);
    // Effects still play while off; the zero effects volume silences them.
    sound->playSoundFX(KICK);
    // The recorded gain stays 1 although sound is off: the silence comes from the engine's
    // separate effects volume, not from the single play call.
    EXPECT_EQ(callsStartingWith("playSound"),
              std::vector<std::string>{"playSound kick.mp3 loop=0 pitch=1 pan=0 gain=1"});

    sound->setSoundOff(false);
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 1.0f);
    // The fallback is the opposite of the expected value, so a missing key fails here just as a
    // wrong one does.
    EXPECT_FALSE(env.store().getBool(QMSoundManager::kSoundOffKey, true));

    restartProgram();
    start();
    EXPECT_FALSE(QMSoundManager::getInstance()->isSoundOff());
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 1.0f);
}

TEST_F(SoundManager, EachSwitchWritesBothKeys) {
    QMSoundManager* sound = start();
    // With both keys gone, whatever is read back below must have been written by the setter under
    // test.
    env.store().removeKey(QMSoundManager::kMusicOffKey);
    env.store().removeKey(QMSoundManager::kSoundOffKey);
    sound->setMusicOff(true);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.0f);
    EXPECT_TRUE(env.store().getBool(QMSoundManager::kMusicOffKey, false));
    ASSERT_TRUE(env.store().hasKey(QMSoundManager::kSoundOffKey));
    EXPECT_FALSE(env.store().getBool(QMSoundManager::kSoundOffKey, true));

    // Music is still off at this point, so the sound switch has to write the music key back as
    // true, not merely create it.
    env.store().removeKey(QMSoundManager::kMusicOffKey);
    sound->setSoundOff(true);
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 0.0f);
    EXPECT_TRUE(env.store().getBool(QMSoundManager::kMusicOffKey, false));
    EXPECT_TRUE(env.store().getBool(QMSoundManager::kSoundOffKey, false));

    sound->setMusicOff(false);
    // Back to the start volume of 0.5, not to full.
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);

    restartProgram();
    QMSoundManager* again = start();
    EXPECT_FALSE(again->isMusicOff());
    EXPECT_TRUE(again->isSoundOff());
}

TEST_F(SoundManager, ClosingTheManagerWritesBothSwitchesAndForgetsIt) {
    QMSoundManager* sound = start();
    sound->setMusicOff(true);
    // Removed after setMusicOff() has written them, which leaves the delete as the one thing that
    // can put them back.
    env.store().removeKey(QMSoundManager::kMusicOffKey);
    env.store().removeKey(QMSoundManager::kSoundOffKey);
    delete sound;
    EXPECT_TRUE(env.store().getBool(QMSoundManager::kMusicOffKey, false));
    ASSERT_TRUE(env.store().hasKey(QMSoundManager::kSoundOffKey));
    EXPECT_EQ(QMSoundManager::existingInstance(), nullptr);
    // With the old instance forgotten, start() builds a new manager, and that one reads the music
    // switch from what the delete wrote.
    EXPECT_TRUE(start()->isMusicOff());
}

TEST_F(SoundManager, EffectsPlayTheirFilesOnceAtFullGain) {
    QMSoundManager* sound = start();
    const struct {
        QMSOUNDFX fx;
        const char* file;
    } cases[] = {{BUTTONCLICK, "buttonclick.mp3"}, {KICK, "kick.mp3"},
                 {COUNTDOWN, "countdown.mp3"},     {WIN, "win.mp3"},
                 {LOSE, "lose.mp3"},               {PRIZE, "prize.mp3"},
                 {COIN, "coin.mp3"}};
    std::vector<std::string> expected;
    // Expected entries are added in the order of the plays, and the comparison below covers the
    // whole list. The two values outside the table must therefore add no entry: seven plays, seven
    // lines.
    for (const auto& c : cases) {
        sound->playSoundFX(c.fx);
        expected.push_back(std::string("playSound ") + c.file + " loop=0 pitch=1 pan=0 gain=1");
    }
    // Values past the table (and below it) play nothing and say so.
    sound->playSoundFX(static_cast<QMSOUNDFX>(8));
    sound->playSoundFX(static_cast<QMSOUNDFX>(-1));
    EXPECT_EQ(callsStartingWith("playSound"), expected);
    EXPECT_TRUE(env.log().contains("sound: playSoundFX(8)"));
    EXPECT_TRUE(env.log().contains("sound: playSoundFX(-1)"));
}

TEST_F(SoundManager, TheNewEffectsAreSilentWithSoundOffAndAudibleWhenBackOn) {
    env.store().setBool(QMSoundManager::kSoundOffKey, true);
    QMSoundManager* sound = start();
    // The plays are still recorded, five for five effects, so switching sound off does not skip
    // the call to the engine.
    for (QMSOUNDFX fx : {COUNTDOWN, WIN, LOSE, PRIZE, COIN}) sound->playSoundFX(fx);
    // They play at the effects volume, which the switch holds at 0.
    EXPECT_EQ(callsStartingWith("playSound").size(), 5u);
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 0.0f);
    sound->setSoundOff(false);
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 1.0f);
}

// The file is drawn at random, so the test counts instead of expecting a sequence. An even draw
// gives about 100 of the 400 plays to each file; the floor of 50 lies far enough below that for
// chance not to fail the test, yet catches a file that is hardly ever drawn.
TEST_F(SoundManager, RockCrackDrawsAmongExactlyFourFiles) {
    QMSoundManager* sound = start();
    for (int i = 0; i < 400; ++i) sound->playSoundFX(ROCK_CRACK);
    std::map<std::string, int> seen;
    for (const auto& call : callsStartingWith("playSound")) ++seen[call];
    // Exactly four distinct calls, so a fifth file name or a different gain or pitch would show up
    // here.
    ASSERT_EQ(seen.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        std::string call = "playSound rock_crack_" + std::to_string(n) +
                           ".mp3 loop=0 pitch=1 pan=0 gain=1";
        EXPECT_GT(seen[call], 50) << call;
    }
}

TEST_F(SoundManager, BackgroundMusicIsAlwaysTheOneTrackAndStopsWithoutReleasing) {
    QMSoundManager* sound = start();
    sound->playBackgroundMusic(MUSIC_PLAY, true);
    // A value outside the known tracks still plays play.mp3; just the loop flag follows the
    // caller, 1 and then 0.
    sound->playBackgroundMusic(static_cast<QMMUSIC>(7), false);
    sound->stopBackgroundMusic();
    EXPECT_EQ(callsStartingWith("playMusic"),
              (std::vector<std::string>{"playMusic play.mp3 loop=1",
                                        "playMusic play.mp3 loop=0"}));
    EXPECT_EQ(callsStartingWith("stopMusic"),
              std::vector<std::string>{"stopMusic release=0"});
}

}  // namespace
