// The real program's sound, heard through SDL's disk driver: a headless run
// records what it plays into a file, in step with its virtual clock, so the
// recording says when each sound was played in game time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/services/Prefs.h"
#include "support/TempDir.h"

namespace {

// The device the program opens: 44.1 kHz, 16-bit, two channels.
constexpr int kRate = 44100;

struct Recording {
    std::vector<int16_t> samples;  // interleaved left, right
    double seconds() const { return double(samples.size()) / 2 / kRate; }
    // The largest sample (either channel) from `from` to `to` seconds.
    int peak(double from, double to) const {
        size_t a = size_t(std::max(0.0, from) * kRate) * 2;
        size_t b = std::min(samples.size(), size_t(std::max(0.0, to) * kRate) * 2);
        int top = 0;
        for (size_t i = a; i < b; ++i) top = std::max(top, std::abs(int(samples[i])));
        return top;
    }
    // The first moment at or after `from` where a sample reaches `level`; -1 if none.
    double firstSound(double from, int level) const {
        for (size_t i = size_t(from * kRate) * 2; i < samples.size(); ++i)
            if (std::abs(int(samples[i])) >= level) return double(i / 2) / kRate;
        return -1;
    }
};

Recording readRecording(const std::string& path) {
    std::string bytes = testing_support::readFile(path);
    Recording r;
    r.samples.resize(bytes.size() / 2);
    std::memcpy(r.samples.data(), bytes.data(), r.samples.size() * 2);
    return r;
}

TEST(ProgramSound, AScriptedMatchRecordsTheKickWhereItLandsAndSoundOffRecordsSilence) {
    // The rock drops and the countdown runs until 2.5 s, a beep as each digit
    // starts to grow (1.0, 1.5 and 2.0 s); the player kicks at 2.6 s, and the
    // leg's swing lands the kick half a second later (3.12 s). Nothing else
    // sounds: no music plays, no button is tapped.
    const double kKickLands = 3.12;
    const double kBeeps[] = {1.0, 1.5, 2.0};
    for (bool soundOff : {false, true}) {
        SCOPED_TRACE(soundOff ? "sound off" : "sound on");
        testing_support::TempDir dir;
        if (soundOff) {
            engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
            ASSERT_TRUE(store.setBool("QMSoundManager_SoundOff", true));
        }
        testing_support::writeFile(dir.file("kick.txt"), "wait 2.6\nkey space\nwait 1.4\nquit\n");
        desktop_testing::ProgramHome home(dir.path());
        std::vector<std::string> env = home.env();
        env.push_back("SDL_AUDIODRIVER=disk");
        env.push_back("SDL_DISKAUDIOFILE=" + dir.file("sound.raw"));
        desktop_testing::ProgramRun r = desktop_testing::runProgram(
            "--headless --no-render --verbose --seed 7 --start match --mode single --script " +
                dir.file("kick.txt") + " --data-dir " + dir.path(),
            env);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_NE(r.output.find("audio: playing through SDL's \"disk\" driver, in step with the "
                                "virtual clock"),
                  std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("FORCE:"), std::string::npos) << "the kick landed\n" << r.output;

        Recording sound = readRecording(dir.file("sound.raw"));
        // The whole run is in the file, however fast it ran.
        ASSERT_GE(sound.seconds(), 4.0);
        EXPECT_EQ(sound.peak(0, kBeeps[0] - 0.05), 0) << "silence until the countdown";
        EXPECT_EQ(sound.peak(2.45, kKickLands - 0.1), 0) << "silence from the countdown to the kick";
        if (soundOff) {
            EXPECT_EQ(sound.peak(0, sound.seconds()), 0) << "effects off are silent";
            continue;
        }
        for (double beep : kBeeps) {
            double at = sound.firstSound(beep - 0.05, 300);
            EXPECT_GE(at, beep - 0.05) << "beep " << beep;
            EXPECT_LE(at, beep + 0.05) << "beep " << beep;
            EXPECT_GT(sound.peak(beep, beep + 0.1), 1000) << "beep " << beep << " audible";
        }
        // Heard where it lands, within a device buffer or two (23 ms each): on a loaded machine
        // the device thread may take its next buffer one late.
        double heard = sound.firstSound(2.45, 300);
        EXPECT_GE(heard, kKickLands - 0.05);
        EXPECT_LE(heard, kKickLands + 0.05);
        EXPECT_GT(sound.peak(kKickLands, kKickLands + 0.1), 1000) << "clearly audible";
    }
}

}  // namespace
