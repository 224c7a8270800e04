// The SDL2_mixer audio engine on SDL's real dummy audio driver (SDL_AUDIODRIVER=dummy, set by
// the test registration), with small WAV files written by the test and found through FileUtils.
#include "engine/sdl/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::FileUtils;
using engine::SdlAudioEngine;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

void putLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::string toneWav(double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string pcm;
    for (uint32_t i = 0; i < samples; ++i) {
        double s = std::sin(2.0 * M_PI * 440.0 * i / rate) * 8000.0;
        putLE(pcm, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xffff, 2);
    }
    std::string wav = "RIFF";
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
        FileUtils::resetInstance();
        FileUtils& fu = FileUtils::getInstance();
        fu.setBaseDirectory(dir.path());
        fu.setSearchPaths({"Resources"});
        fu.setSearchResolutionsOrder({"audio"});
        writeFile(dir.file("Resources/audio/kick.wav"), toneWav(0.2));
        writeFile(dir.file("Resources/audio/tune.wav"), toneWav(1.0));
        writeFile(dir.file("Resources/audio/broken.mp3"), "ID3 this is not an mp3 at all......");
        writeFile(dir.file("Resources/audio/truncated.wav"), toneWav(0.2).substr(0, 30));
        audio.emplace();
        ASSERT_TRUE(audio->isReady()) << "the dummy audio driver should always open";
        logs.clear();
    }
    void TearDown() override {
        audio.reset();
        FileUtils::resetInstance();
        engine::Log::setStderrEnabled(true);
    }

    TempDir dir;
    engine::LogCapture logs;
    std::optional<SdlAudioEngine> audio;
};

TEST_F(SdlAudioEngineTest, EffectsPlayStopAndGetTheirOwnIds) {
    audio->preloadEffect("kick.wav");
    int first = audio->playEffect("kick.wav", true);
    int second = audio->playEffect("kick.wav", true);
    int once = audio->playEffect("kick.wav");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_GT(once, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(second, once);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));

    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_FALSE(audio->isEffectPlaying(once));
    EXPECT_FALSE(audio->isEffectPlaying(-1));
    EXPECT_FALSE(audio->isEffectPlaying(12345));

    // A stale id never reaches the sound that took its channel.
    int third = audio->playEffect("kick.wav", true);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(third));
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
        audio->preloadEffect(c.file);
        EXPECT_EQ(audio->playEffect(c.file), -1);
        EXPECT_EQ(audio->playEffect(c.file, true), -1);
        int lines = 0;
        for (const auto& line : logs.lines()) lines += line.find("audio:") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(logs.contains(c.logged));
    }
    logs.clear();
    audio->playBackgroundMusic("broken.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("nothing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.contains("audio: music \"nothing.mp3\" not found"));

    // A good effect still plays after all that.
    EXPECT_GT(audio->playEffect("kick.wav"), 0);
}

TEST_F(SdlAudioEngineTest, UnloadStopsTheEffectAndAFixedFileLoadsAgain) {
    int id = audio->playEffect("kick.wav", true);
    ASSERT_GT(id, 0);
    audio->unloadEffect("kick.wav");
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_GT(audio->playEffect("kick.wav", true), 0);

    EXPECT_EQ(audio->playEffect("late.wav"), -1);
    writeFile(dir.file("Resources/audio/late.wav"), toneWav(0.1));
    EXPECT_EQ(audio->playEffect("late.wav"), -1);  // failures are remembered...
    audio->unloadEffect("late.wav");               // ...until the effect is unloaded
    EXPECT_GT(audio->playEffect("late.wav"), 0);
}

TEST_F(SdlAudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->preloadBackgroundMusic("tune.wav");
    audio->playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("tune.wav", true);  // kept data plays again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("tune.wav", true);  // released data loads again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(logs.contains("audio:"));
}

TEST_F(SdlAudioEngineTest, VolumesAreSeparateAndClamped) {
    audio->setEffectsVolume(0.1f);
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    const struct {
        float set;
        float expected;
    } cases[] = {{2.0f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.expected);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);  // untouched
    }
    audio->setBackgroundMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(logs.contains("audio: ignored a music volume that is not a number"));

    // Silent effects still play (and can be stopped): the game relies on volume 0 for "off".
    audio->setEffectsVolume(0.0f);
    int id = audio->playEffect("kick.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    int panned = audio->playEffect("kick.wav", true, 1.0f, -1.0f, 0.5f);
    EXPECT_TRUE(audio->isEffectPlaying(panned));
}

TEST_F(SdlAudioEngineTest, EveryChannelBusyIsLoggedNotFatal) {
    for (int i = 0; i < SdlAudioEngine::kChannels; ++i) {
        ASSERT_GT(audio->playEffect("kick.wav", true), 0);
    }
    EXPECT_EQ(audio->playEffect("kick.wav"), -1);
    EXPECT_TRUE(logs.contains("audio: all 16 channels are busy"));
}

TEST_F(SdlAudioEngineTest, SecondEngineStaysSilentWhileTheFirstIsOpen) {
    SdlAudioEngine second;
    EXPECT_FALSE(second.isReady());
    EXPECT_TRUE(logs.contains("audio: another audio engine already holds the sound device"));
    EXPECT_EQ(second.playEffect("kick.wav"), -1);
    EXPECT_TRUE(audio->isReady());
    EXPECT_GT(audio->playEffect("kick.wav"), 0);
}

TEST_F(SdlAudioEngineTest, NoSoundDeviceMeansSilenceNotACrash) {
    audio.reset();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudioEngine silent;
        if (old) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        EXPECT_FALSE(silent.isReady());
        EXPECT_TRUE(logs.contains("audio: no sound device"));
        EXPECT_EQ(silent.playEffect("kick.wav"), -1);
        silent.playBackgroundMusic("tune.wav");
        EXPECT_FALSE(silent.isBackgroundMusicPlaying());
        silent.setEffectsVolume(0.3f);
        EXPECT_FLOAT_EQ(silent.getEffectsVolume(), 0.3f);
        silent.stopAllEffects();
        silent.pauseBackgroundMusic();
    }
    // The device is free again afterwards.
    audio.emplace();
    EXPECT_TRUE(audio->isReady());
}

}  // namespace
