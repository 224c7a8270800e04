/*
 * Stands in for the Java method that unlocks achievements and translates each identifier it
 * receives back into the game's key. The constructor registers the handler, calls append to _keys,
 * and the destructor unregisters it.
 */
#include "support/game/AchievementRecorder.h"

#include <algorithm>

#include "engine/services/JavaCalls.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/VESPER_HELPER_JNI.h"

namespace testing_support {

namespace {
constexpr const char* kMethod = "GPS_unlockAchievement";
constexpr const char* kSignature = "(Ljava/lang/String;)V";
}  // namespace

AchievementRecorder::AchievementRecorder() {
    // The handler searches this table, so it is filled here unless something has already done so.
    if (VESPER::Achievements::vACHIEVEMENTS.empty()) VESPER::Achievements::Setup();
    engine::JavaCalls::add(
        VESPER::kJavaClassPath, kMethod, kSignature, [this](const std::vector<engine::JavaValue>& a) {
            std::string id = a.empty() ? "" : a[0].asString();
            // Starts as the identifier itself, which is what gets recorded when no entry matches.
            std::string key = id;
            for (const VESPER::AchievementID* entry : VESPER::Achievements::vACHIEVEMENTS)
                if (entry->googlePlayId == id) key = entry->keyId;
            _keys.push_back(key);
            return engine::JavaValue();
        });
}

AchievementRecorder::~AchievementRecorder() {
    // The handler holds this, so it must go before the recorder does.
    engine::JavaCalls::remove(VESPER::kJavaClassPath, kMethod, kSignature);
}

int AchievementRecorder::count(const std::string& key) const {
    return static_cast<int>(std::count(_keys.begin(), _keys.end(), key));
}

}  // namespace testing_support
