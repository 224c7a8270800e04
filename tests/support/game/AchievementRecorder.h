// Records which achievements the game asks the game services to unlock, by
// their game keys ("MARROWDALE_ACH_01"), through the same Java-bridge seam
// the desktop stand-in answers on. Takes the method away again when it ends.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class AchievementRecorder {
public:
    AchievementRecorder();
    ~AchievementRecorder();
    AchievementRecorder(const AchievementRecorder&) = delete;
    AchievementRecorder& operator=(const AchievementRecorder&) = delete;

    // Keys in the order asked; unknown identifiers appear as they came.
    const std::vector<std::string>& keys() const { return _keys; }
    int count(const std::string& key) const;
    void clear() { _keys.clear(); }

private:
    std::vector<std::string> _keys;
};

}  // namespace testing_support
