// The device-less audio engine and the shared accessor: what game tests read back from it.
#include "engine/services/NullAudioEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"

using engine::AudioEngine;
using engine::NullAudioEngine;

namespace {

// The list comparison is exact, so it also pins what is not recorded: the NaN volume leaves no
// entry, and neither does the isMusicPlaying query. Volumes are logged after clamping, which is
// why 7.0 appears as 1.
TEST(NullAudioEngineTest, RecordsCallsAndKeepsTheStateARealEngineWouldReport) {
    engine::Log::setStderrEnabled(false);
    NullAudioEngine audio;
    audio.setSoundVolume(0.1f);
    audio.setMusicVolume(7.0f);                             // clamped
    audio.setSoundVolume(std::numeric_limits<float>::quiet_NaN());  // ignored
    audio.loadSound("kick.mp3");
    int once = audio.playSound("kick.mp3");
    int loop = audio.playSound("buttonclick.mp3", true, 1.0f, 0.0f, 1.0f);
    audio.playMusic("play.mp3", true);
    audio.pauseMusic();
    // Read here because the state between pause and resume is gone by the time the checks run.
    bool pausedPlaying = audio.isMusicPlaying();
    audio.resumeMusic();

    EXPECT_EQ(audio.calls(), (std::vector<std::string>{
                                 "setSoundVolume 0.1",
                                 "setMusicVolume 1",
                                 "loadSound kick.mp3",
                                 "playSound kick.mp3 loop=0 pitch=1 pan=0 gain=1",
                                 "playSound buttonclick.mp3 loop=1 pitch=1 pan=0 gain=1",
                                 "playMusic play.mp3 loop=1",
                                 "pauseMusic",
                                 "resumeMusic",
                             }));
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1.0f);
    EXPECT_NE(once, loop);
    // A one-shot counts as finished at once, while a loop counts as playing until it is stopped.
    EXPECT_FALSE(audio.isSoundPlaying(once));
    EXPECT_TRUE(audio.isSoundPlaying(loop));
    EXPECT_FALSE(pausedPlaying);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "play.mp3");

    audio.stopAllSounds();
    audio.stopMusic();
    EXPECT_FALSE(audio.isSoundPlaying(loop));
    EXPECT_FALSE(audio.isMusicPlaying());
    engine::Log::setStderrEnabled(true);
}

TEST(NullAudioEngineTest, SharedFallsBackToASilentEngine) {
    AudioEngine& fallback = AudioEngine::shared();
    int loop = fallback.playSound("kick.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_GE(loop, 0);  // plays nothing, crashes nothing
    EXPECT_TRUE(fallback.isSoundPlaying(loop));
    fallback.stopSound(loop);
    // A whole session without a sound device goes through it: it keeps no list of calls.
    auto* null = dynamic_cast<NullAudioEngine*>(&fallback);
    // This has to be an ASSERT, since the next check dereferences the pointer.
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(null->calls().empty());
    {
        // install gets a raw pointer and the unique_ptr keeps ownership. Nothing uninstalls the
        // engine by hand: its destruction at the end of the block must withdraw it, or shared()
        // would refer to a dead object.
        auto installed = std::make_unique<NullAudioEngine>();
        AudioEngine::install(installed.get());
        EXPECT_EQ(&AudioEngine::shared(), installed.get());
    }
    // Comparing addresses shows that the very same fallback object returns, not a new one.
    EXPECT_EQ(&AudioEngine::shared(), &fallback);
}

}  // namespace
