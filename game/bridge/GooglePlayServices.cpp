/*
 * Forwards each call to a static Java method, named by a string, on the class at kJavaClassPath.
 * The compiler cannot check these names or the arguments after them against the Java half, so a
 * change on either side has to be made on both.
 */
#include "game/bridge/GooglePlayServices.h"

#include "game/bridge/VESPER_HELPER_JNI.h"

namespace VESPER {

bool GooglePlayServices::isSignedIn() {
    return VESPER_HELPER_JNI::jniCommonBoolCall("GPS_isSignedIn", kJavaClassPath);
}

void GooglePlayServices::signIn() {
    // This name and GPS_SignOut have a capital S after the underscore, unlike the others; Java
    // method names are case-sensitive.
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_SignIn", kJavaClassPath);
}

void GooglePlayServices::signOut() {
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_SignOut", kJavaClassPath);
}

void GooglePlayServices::submitScore(const char* id, long score) {
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_submitScore", kJavaClassPath, id, score);
}

void GooglePlayServices::unlockAchievement(const char* id) {
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_unlockAchievement", kJavaClassPath, id);
}

void GooglePlayServices::incrementAchievement(const char* id, int steps) {
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_incrementAchievement", kJavaClassPath, id, steps);
}

void GooglePlayServices::showAchievements() {
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_showAchievements", kJavaClassPath);
}

void GooglePlayServices::showLeaderboards() {
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_showLeaderboards", kJavaClassPath);
}

void GooglePlayServices::showLeaderboard(const char* id) {
    // One letter short of GPS_showLeaderboards above, and this one takes an id.
    VESPER_HELPER_JNI::jniCommonVoidCall("GPS_showLeaderboard", kJavaClassPath, id);
}

}  // namespace VESPER
