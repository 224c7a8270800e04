// The SDL2_mixer audio engine on SDL's real dummy audio driver (SDL_AUDIODRIVER=dummy, set by
// the test registration), with small WAV files written by the test and found through Files.
#include "engine/sdl/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::Files;
using engine::SdlAudioEngine;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Appends the low bytes of v, lowest first, whatever the byte order of the host. 22050 is 0x5622,
// so two bytes come out as 22 56 in hex. bytes must not exceed 4, the width of v.
void putLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::string toneWav(double seconds) {
    const uint32_t rate = 22050;
    // Any fraction of a sample is dropped. 0.2 seconds give 4410 samples, which is 8820 bytes of
    // PCM.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string pcm;
    for (uint32_t i = 0; i < samples; ++i) {
        // The peak of 8000 stays well within the 16-bit range of 32767, so the cast below cannot
        // overflow.
        double s = std::sin(2.0 * M_PI * 440.0 * i / rate) * 8000.0;
        // Going through int16_t first keeps negative samples in two's complement: -1 is written as
        // the bytes ff ff.
        putLE(pcm, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xffff, 2);
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 plus the data
    // remain. For 0.2 seconds that is 8856.
    putLE(wav, 36 + static_cast<uint32_t>(pcm.size()), 4);
    wav += "WAVEfmt ";
    putLE(wav, 16, 4);
    putLE(wav, 1, 2);  // PCM
    putLE(wav, 1, 2);  // mono
    putLE(wav, rate, 4);
    putLE(wav, rate * 2, 4);  // bytes per second
    putLE(wav, 2, 2);         // block align
    putLE(wav, 16, 2);        // bits per sample
    wav += "data";
    putLE(wav, static_cast<uint32_t>(pcm.size()), 4);
    return wav + pcm;
}

class SdlAudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // The registration sets this; a bare run of the executable gets the same driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The shared Files object outlives a single test, so it is reset before it is pointed at
        // this test's folder.
        Files::resetShared();
        Files& fu = Files::shared();
        fu.setBaseDir(dir.path());
        fu.setSearchPaths({"Resources"});
        fu.setSubfolders({"audio"});
        writeFile(dir.file("Resources/audio/kick.wav"), toneWav(0.2));
        writeFile(dir.file("Resources/audio/tune.wav"), toneWav(1.0));
        writeFile(dir.file("Resources/audio/broken.mp3"), "ID3 this is not an mp3 at all......");
        // 30 bytes end in the middle of the format chunk, so the file starts like a WAV but has
        // neither a full format nor any data.
        writeFile(dir.file("Resources/audio/truncated.wav"), toneWav(0.2).substr(0, 30));
        audio.emplace();
        ASSERT_TRUE(audio->isReady()) << "the dummy audio driver should always open";
        // Drops whatever start-up logged, so tests that expect no "audio:" line see only their own
        // calls.
        logs.clear();
    }
    void TearDown() override {
        // Closes the device before the next test opens its own engine; a second engine would stay
        // silent while this one is alive.
        audio.reset();
        Files::resetShared();
        engine::Log::setStderrEnabled(true);
    }

    TempDir dir;
    engine::LogCapture logs;
    // Optional, because the engine must be built in SetUp, after the driver is chosen; a plain
    // member would be built before SetUp runs. Tests can also close and reopen it.
    std::optional<SdlAudioEngine> audio;
};

TEST_F(SdlAudioEngineTest, EffectsPlayStopAndGetTheirOwnIds) {
    audio->loadSound("kick.wav");
    // Looped, so it cannot run out between the checks; the file is just 0.2 seconds long.
    int first = audio->playSound("kick.wav", true);
    int second = audio->playSound("kick.wav", true);
    int once = audio->playSound("kick.wav");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_GT(once, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(second, once);
    EXPECT_TRUE(audio->isSoundPlaying(first));
    EXPECT_TRUE(audio->isSoundPlaying(second));

    audio->stopSound(first);
    EXPECT_FALSE(audio->isSoundPlaying(first));
    EXPECT_TRUE(audio->isSoundPlaying(second));
    audio->stopAllSounds();
    EXPECT_FALSE(audio->isSoundPlaying(second));
    EXPECT_FALSE(audio->isSoundPlaying(once));
    // -1 is what a failed playSound returns, so callers may pass it on without checking it first.
    EXPECT_FALSE(audio->isSoundPlaying(-1));
    EXPECT_FALSE(audio->isSoundPlaying(12345));

    // A stale id never reaches the sound that took its channel.
    int third = audio->playSound("kick.wav", true);
    audio->stopSound(first);
    EXPECT_TRUE(audio->isSoundPlaying(third));
    // Stopping or asking about an old or unknown id is not an error and logs nothing.
    EXPECT_FALSE(logs.contains("audio:"));
}

TEST_F(SdlAudioEngineTest, MissingOrBrokenFilesLogOnceAndPlayNothing) {
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {"missing.wav", "audio: effect \"missing.wav\" not found in the search paths"},
        {"broken.mp3", "audio: cannot decode the effect"},
        {"truncated.wav", "audio: cannot decode the effect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        logs.clear();
        // One load and two plays are three attempts at the same bad file, yet they may log just
        // one line, so a game that repeats an effect does not flood the log.
        audio->loadSound(c.file);
        EXPECT_EQ(audio->playSound(c.file), -1);
        EXPECT_EQ(audio->playSound(c.file, true), -1);
        int lines = 0;
        // Counts the lines, because contains alone would not notice repeats. The comparison adds 1
        // for a matching line and 0 otherwise.
        for (const auto& line : logs.lines()) lines += line.find("audio:") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(logs.contains(c.logged));
    }
    logs.clear();
    audio->playMusic("broken.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("nothing.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(logs.contains("audio: music \"nothing.mp3\" not found"));

    // A good effect still plays after all that.
    EXPECT_GT(audio->playSound("kick.wav"), 0);
}

TEST_F(SdlAudioEngineTest, UnloadStopsTheEffectAndAFixedFileLoadsAgain) {
    int id = audio->playSound("kick.wav", true);
    ASSERT_GT(id, 0);
    audio->unloadSound("kick.wav");
    EXPECT_FALSE(audio->isSoundPlaying(id));
    // No loadSound is needed here: playing an unloaded effect loads it again.
    EXPECT_GT(audio->playSound("kick.wav", true), 0);

    EXPECT_EQ(audio->playSound("late.wav"), -1);
    writeFile(dir.file("Resources/audio/late.wav"), toneWav(0.1));
    EXPECT_EQ(audio->playSound("late.wav"), -1);  // failures are remembered...
    audio->unloadSound("late.wav");               // ...until the effect is unloaded
    EXPECT_GT(audio->playSound("late.wav"), 0);
}

TEST_F(SdlAudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->loadMusic("tune.wav");
    audio->playMusic("tune.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    // Paused music counts as not playing, the same answer that NullAudioEngine gives.
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("tune.wav", true);  // kept data plays again
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("tune.wav", true);  // released data loads again
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_FALSE(logs.contains("audio:"));
}

TEST_F(SdlAudioEngineTest, VolumesAreSeparateAndClamped) {
    audio->setSoundVolume(0.1f);
    audio->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getSoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.5f);
    const struct {
        float set;
        float expected;
    } cases[] = {{2.0f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        audio->setSoundVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getSoundVolume(), c.expected);
        EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.5f);  // untouched
    }
    // NaN is neither above nor below the limits, so it cannot be clamped to a sensible value. The
    // setter keeps the old volume and logs the call.
    audio->setMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.5f);
    EXPECT_TRUE(logs.contains("audio: ignored a music volume that is not a number"));

    // Silent effects still play (and can be stopped): the game relies on volume 0 for "off".
    audio->setSoundVolume(0.0f);
    int id = audio->playSound("kick.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio->isSoundPlaying(id));
    // The far end of the pan range with half gain, on top of volume 0, must still take a channel.
    int panned = audio->playSound("kick.wav", true, 1.0f, -1.0f, 0.5f);
    EXPECT_TRUE(audio->isSoundPlaying(panned));
}

TEST_F(SdlAudioEngineTest, EveryChannelBusyIsLoggedNotFatal) {
    // Loops keep their channels, so none comes free before the extra sound below. The expected
    // message spells out 16, so it has to change together with kChannels.
    for (int i = 0; i < SdlAudioEngine::kChannels; ++i) {
        ASSERT_GT(audio->playSound("kick.wav", true), 0);
    }
    // A sound that finds no channel is refused; it does not cut off one that is playing.
    EXPECT_EQ(audio->playSound("kick.wav"), -1);
    EXPECT_TRUE(logs.contains("audio: all 16 channels are busy"));
}

TEST_F(SdlAudioEngineTest, SecondEngineStaysSilentWhileTheFirstIsOpen) {
    SdlAudioEngine second;
    EXPECT_FALSE(second.isReady());
    EXPECT_TRUE(logs.contains("audio: another audio engine already holds the sound device"));
    EXPECT_EQ(second.playSound("kick.wav"), -1);
    // The failed second engine must not have closed or taken over the device that the first one
    // holds.
    EXPECT_TRUE(audio->isReady());
    EXPECT_GT(audio->playSound("kick.wav"), 0);
}

TEST_F(SdlAudioEngineTest, NoSoundDeviceMeansSilenceNotACrash) {
    // The first engine must let go of the device. Otherwise the new one would be refused for that
    // reason and never get as far as the missing driver.
    audio.reset();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // below.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudioEngine silent;
        // The constructor has already tried the bad driver, so the old setting can return now, in
        // time for the engine opened at the end.
        if (old) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        EXPECT_FALSE(silent.isReady());
        EXPECT_TRUE(logs.contains("audio: no sound device"));
        EXPECT_EQ(silent.playSound("kick.wav"), -1);
        silent.playMusic("tune.wav");
        EXPECT_FALSE(silent.isMusicPlaying());
        silent.setSoundVolume(0.3f);
        // Volumes are kept without a device too, so the game reads back what it set.
        EXPECT_FLOAT_EQ(silent.getSoundVolume(), 0.3f);
        silent.stopAllSounds();
        silent.pauseMusic();
    }
    // The device is free again afterwards.
    audio.emplace();
    EXPECT_TRUE(audio->isReady());
}

}  // namespace
