// The device-less audio engine and the shared accessor: what game tests read back from it.
#include "engine/services/NullAudioEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"

using engine::AudioEngine;
using engine::NullAudioEngine;

namespace {

TEST(NullAudioEngineTest, RecordsCallsAndKeepsTheStateARealEngineWouldReport) {
    engine::Log::setStderrEnabled(false);
    NullAudioEngine audio;
    audio.setEffectsVolume(0.1f);
    audio.setBackgroundMusicVolume(7.0f);                             // clamped
    audio.setEffectsVolume(std::numeric_limits<float>::quiet_NaN());  // ignored
    audio.preloadEffect("kick.mp3");
    int once = audio.playEffect("kick.mp3");
    int loop = audio.playEffect("buttonclick.mp3", true, 1.0f, 0.0f, 1.0f);
    audio.playBackgroundMusic("play.mp3", true);
    audio.pauseBackgroundMusic();
    bool pausedPlaying = audio.isBackgroundMusicPlaying();
    audio.resumeBackgroundMusic();

    EXPECT_EQ(audio.calls(), (std::vector<std::string>{
                                 "setEffectsVolume 0.1",
                                 "setBackgroundMusicVolume 1",
                                 "preloadEffect kick.mp3",
                                 "playEffect kick.mp3 loop=0 pitch=1 pan=0 gain=1",
                                 "playEffect buttonclick.mp3 loop=1 pitch=1 pan=0 gain=1",
                                 "playBackgroundMusic play.mp3 loop=1",
                                 "pauseBackgroundMusic",
                                 "resumeBackgroundMusic",
                             }));
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_NE(once, loop);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(pausedPlaying);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "play.mp3");

    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    engine::Log::setStderrEnabled(true);
}

TEST(NullAudioEngineTest, SharedFallsBackToASilentEngine) {
    AudioEngine& fallback = AudioEngine::shared();
    EXPECT_GE(fallback.playEffect("kick.mp3"), 0);  // plays nothing, crashes nothing
    {
        auto installed = std::make_unique<NullAudioEngine>();
        AudioEngine::install(installed.get());
        EXPECT_EQ(&AudioEngine::shared(), installed.get());
    }
    EXPECT_EQ(&AudioEngine::shared(), &fallback);
}

}  // namespace
