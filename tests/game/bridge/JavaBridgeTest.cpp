// The static-call helpers into the Java half, the game-services wrapper, the share call and the
// wrappers for the other stores, against fake static methods on the engine's Java-call seam.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/JavaCalls.h"
#include "game/bridge/AmazonGameCircle.h"
#include "game/bridge/AppleGameCenter.h"
#include "game/bridge/GooglePlayServices.h"
#include "game/bridge/SYSTEM.h"
#include "game/bridge/VESPER_HELPER_JNI.h"
#include "support/JavaCallRecorder.h"

using engine::JavaValue;
using testing_support::JavaCallRecorder;
using VESPER::kJavaClassPath;
using VESPER::VESPER_HELPER_JNI;

namespace {

// The helpers are all tried under this one method name, so the signature alone decides which fake
// a call reaches.
const char kMethod[] = "probe";

// The fakes in `java` record what crosses to Java and `log` captures the lines written meanwhile.
// Printing to stderr is a static setting shared by the whole process, so TearDown has to switch it
// back on for the tests that follow. SetUp empties JavaCalls, so each test must offer the methods
// it wants found.
class JavaBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::JavaCalls::clear();
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // The one call the fakes received, as method name and described arguments.
    std::vector<std::string> onlyCall() {
        // ASSERT cannot be used in a function that returns a value. The failure is recorded here,
        // and the check below returns an empty list instead of reading an entry that may not
        // exist.
        EXPECT_EQ(java.calls().size(), 1u);
        if (java.calls().size() != 1) return {};
        std::vector<std::string> out{java.calls()[0].method};
        for (const std::string& a : JavaCallRecorder::describe(java.calls()[0].args))
            out.push_back(a);
        return out;
    }

    JavaCallRecorder java{kJavaClassPath};
    engine::LogCapture log;
};

// One member of the helper family: the signature it looks up, a call of it with distinct
// arguments (its result described), the arguments Java should receive, and what Java answers.
struct Member {
    // Argument types stand in the parentheses and the return type after them:
    // "(Ljava/lang/String;Z)I" takes a String and a boolean and returns an int.
    const char* signature;
    // The call is stored and not made while the table is built, so a test can arrange the fakes
    // first and run it afterwards.
    std::function<std::string()> call;
    std::vector<std::string> javaArgs;
    // A default JavaValue stands for a void method, which has nothing to return.
    JavaValue answer;
    std::string result;   // the member's result when Java answers `answer`
    // This is 0 for numbers, false for booleans and an empty text for void members.
    std::string neutral;  // its result when the method is missing
};

// The overload is picked by the helper's own return type, so the prefix checks that type too: a
// bool helper that began to return int would give "int 1" instead of "bool true".
std::string text(int v) {
    return "int " + std::to_string(v);
}
std::string text(bool v) {
    return v ? "bool true" : "bool false";
}
// Floats are described by the recorder, so results and recorded arguments are written the same
// way, as in "float 2.5".
std::string text(float v) {
    return JavaCallRecorder::describe(JavaValue(v));
}

const std::vector<Member>& members() {
    using H = VESPER_HELPER_JNI;
    // The table is built on the first call and shared by both tests that walk it. In each row the
    // C++ argument types select the helper overload, and the signature beside them is the one that
    // overload must look up.
    static const std::vector<Member> table = {
        {"(Ljava/lang/String;)I",
         [] { return text(H::jniCommonIntCall(kMethod, kJavaClassPath, "one")); },
         {"String \"one\""},
         JavaValue(int32_t{42}),
         "int 42",
         "int 0"},
        {"(Ljava/lang/String;Z)I",
         [] { return text(H::jniCommonIntCall(kMethod, kJavaClassPath, "one", true)); },
         {"String \"one\"", "boolean true"},
         JavaValue(int32_t{-7}),
         "int -7",
         "int 0"},
        {"(Ljava/lang/String;Ljava/lang/String;)V",
         [] {
             // A void member has no result to describe, so it gives an empty text whether Java was
             // reached or not. For these rows the recorded calls alone tell the two cases apart.
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "one", "two");
             return std::string();
         },
         {"String \"one\"", "String \"two\""},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "one");
             return std::string();
         },
         {"String \"one\""},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;)V",
         [] {
             // Five different texts are passed, so two arguments changing places would show in the
             // recorded order.
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "1", "2", "3", "4", "5");
             return std::string();
         },
         {"String \"1\"", "String \"2\"", "String \"3\"", "String \"4\"", "String \"5\""},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;Z)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "one", false);
             return std::string();
         },
         {"String \"one\"", "boolean false"},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;J)V",
         [] {
             // The L suffix makes this a long and selects the overload with J. The plain -3 in a
             // later row selects the one with I.
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "one", -123456L);
             return std::string();
         },
         {"String \"one\"", "long -123456"},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "a", "b", "c", 9L);
             return std::string();
         },
         {"String \"a\"", "String \"b\"", "String \"c\"", "long 9"},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;I)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "one", -3);
             return std::string();
         },
         {"String \"one\"", "int -3"},
         JavaValue(),
         "",
         ""},
        {"(Ljava/lang/String;F)V",
         [] {
             // 0.25 has an exact binary form, so its description carries no rounding digits.
             H::jniCommonVoidCall(kMethod, kJavaClassPath, "one", 0.25f);
             return std::string();
         },
         {"String \"one\"", "float 0.25"},
         JavaValue(),
         "",
         ""},
        {"(Z)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, true);
             return std::string();
         },
         {"boolean true"},
         JavaValue(),
         "",
         ""},
        {"(I)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, -1);
             return std::string();
         },
         {"int -1"},
         JavaValue(),
         "",
         ""},
        {"()V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath);
             return std::string();
         },
         {},
         JavaValue(),
         "",
         ""},
        // The same 32 bits as a Java int.
        {"(I)V",
         [] {
             // As an unsigned number this is 4294967294; read as a signed 32-bit int it is
             // 4294967294 - 4294967296 = -2.
             H::jniCommonVoidCall(kMethod, kJavaClassPath, 0xFFFFFFFEu);
             return std::string();
         },
         {"int -2"},
         JavaValue(),
         "",
         ""},
        {"()F",
         [] { return text(H::jniCommonFloatCall(kMethod, kJavaClassPath)); },
         {},
         JavaValue(2.5f),
         "float 2.5",
         "float 0"},
        {"(F)V",
         [] {
             H::jniCommonVoidCall(kMethod, kJavaClassPath, 1.5f);
             return std::string();
         },
         {"float 1.5"},
         JavaValue(),
         "",
         ""},
        {"()Z",
         [] { return text(H::jniCommonBoolCall(kMethod, kJavaClassPath)); },
         {},
         JavaValue(true),
         "bool true",
         "bool false"},
        {"(I)Z",
         [] { return text(H::jniCommonBoolCall(kMethod, kJavaClassPath, 7u)); },
         {"int 7"},
         JavaValue(true),
         "bool true",
         "bool false"},
    };
    return table;
}

TEST_F(JavaBridgeTest, EachHelperCallsItsSignatureWithTheArgumentsInOrder) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.signature);
        // The fakes and the recorded calls are both dropped for each row, so only this row's
        // signature is on offer and the call count starts at zero.
        engine::JavaCalls::clear();
        java.clear();
        java.offer(kMethod, m.signature, m.answer);
        EXPECT_EQ(m.call(), m.result);
        // The lines below read the first call, so the test has to stop here when there is none.
        ASSERT_EQ(java.calls().size(), 1u);
        EXPECT_EQ(java.calls()[0].signature, m.signature);
        EXPECT_EQ(JavaCallRecorder::describe(java.calls()[0].args), m.javaArgs);
    }
}

// Only the helper's own signature counts: the same method name under every other signature of
// the family is not called, and the helper gives its neutral result.
TEST_F(JavaBridgeTest, WithoutItsSignatureAHelperCallsNothingAndGivesTheNeutralResult) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.signature);
        engine::JavaCalls::clear();
        java.clear();
        // The log is emptied for each row because "(I)V" occurs twice in the table; without this
        // the second of them would count two matching lines.
        log.clear();
        // Signatures are compared as text and not by row. "(I)V" belongs to both the int and the
        // unsigned helper, so for either of them both rows have to be left out, or the fake of the
        // other would answer the call.
        for (const Member& other : members())
            if (std::string(other.signature) != m.signature)
                java.offer(kMethod, other.signature, other.answer);
        EXPECT_EQ(m.call(), m.neutral);
        EXPECT_TRUE(java.calls().empty());
        EXPECT_EQ(log.count(std::string("jni: static method com/quillmoor/vesper/Vesper.probe") +
                            m.signature + " not found"),
                  1);
    }
}

TEST_F(JavaBridgeTest, EmptyAndNullTextsGoAcrossAsEmptyStringsAndNullNamesCallNothing) {
    java.offer(kMethod, "(Ljava/lang/String;Ljava/lang/String;)V");
    // A null text arrives in Java as an empty string, just like "", and only the log tells that it
    // was null.
    VESPER_HELPER_JNI::jniCommonVoidCall(kMethod, kJavaClassPath, "", nullptr);
    EXPECT_EQ(onlyCall(), (std::vector<std::string>{"probe", "String \"\"", "String \"\""}));
    EXPECT_TRUE(log.contains("a null text was passed"));

    java.clear();
    // The matching signature is still on offer, so no recorded call means that the null name
    // itself stopped the call. The next line does the same with the class path.
    VESPER_HELPER_JNI::jniCommonVoidCall(nullptr, kJavaClassPath, "a", "b");
    VESPER_HELPER_JNI::jniCommonVoidCall(kMethod, nullptr, "a", "b");
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(log.contains("jni: a static call with a null method name"));
    EXPECT_TRUE(log.contains("jni: a static call with a null class path"));
}

// Every wrapper reaches its own Java method with its own signature.
TEST_F(JavaBridgeTest, GamesServicesWrapperCallsTheJavaMethodOfEachRole) {
    using G = VESPER::GooglePlayServices;
    // The wrappers in this table return nothing. The one with a result, isSignedIn, is checked
    // separately below.
    struct Case {
        const char* method;
        const char* signature;
        std::function<void()> call;
        std::vector<std::string> javaArgs;
    };
    const Case cases[] = {
        {"GPS_SignIn", "()V", [] { G::signIn(); }, {}},
        {"GPS_SignOut", "()V", [] { G::signOut(); }, {}},
        {"GPS_submitScore",
         "(Ljava/lang/String;J)V",
         [] { G::submitScore("board", -42); },
         {"String \"board\"", "long -42"}},
        {"GPS_unlockAchievement",
         "(Ljava/lang/String;)V",
         [] { G::unlockAchievement("ach"); },
         {"String \"ach\""}},
        {"GPS_incrementAchievement",
         "(Ljava/lang/String;I)V",
         [] { G::incrementAchievement("ach", 3); },
         {"String \"ach\"", "int 3"}},
        {"GPS_showAchievements", "()V", [] { G::showAchievements(); }, {}},
        {"GPS_showLeaderboards", "()V", [] { G::showLeaderboards(); }, {}},
        {"GPS_showLeaderboard",
         "(Ljava/lang/String;)V",
         [] { G::showLeaderboard("board"); },
         {"String \"board\""}},
    };
    // The fake answers true because a missing method gives false; an answer of false could not
    // show that Java was asked.
    java.offer("GPS_isSignedIn", "()Z", JavaValue(true));
    // All methods are offered before the first call, so a wrapper that reached a neighbour's
    // method would be recorded under the wrong name.
    for (const Case& c : cases) java.offer(c.method, c.signature);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        java.clear();
        c.call();
        // This has the same shape as onlyCall(): the method name first, then its arguments.
        std::vector<std::string> expected{c.method};
        expected.insert(expected.end(), c.javaArgs.begin(), c.javaArgs.end());
        EXPECT_EQ(onlyCall(), expected);
        // The test carries on after a failed onlyCall(), so an empty list has to be ruled out
        // before the first call is read.
        EXPECT_EQ(java.calls().empty() ? "" : java.calls()[0].signature, c.signature);
    }
    java.clear();
    EXPECT_TRUE(G::isSignedIn());
    EXPECT_EQ(onlyCall(), std::vector<std::string>{"GPS_isSignedIn"});

    // With no Java method left, isSignedIn reports false instead of failing, so the game sees a
    // player who is not signed in.
    engine::JavaCalls::clear();
    EXPECT_FALSE(G::isSignedIn());
    for (const Case& c : cases) c.call();  // nothing to call: no-ops
}

TEST_F(JavaBridgeTest, ShareLogsAndHandsTextThenPictureToJava) {
    // Both parameters are Strings, so the signature cannot tell the text from the picture path.
    // Only the recorded order shows that the text goes first.
    java.offer("Share", "(Ljava/lang/String;Ljava/lang/String;)V");
    VESPER::SYSTEM::Share("I kicked 120 points!", "/data/snapshot.png");
    EXPECT_EQ(log.count("SYSTEM::Share() - inside android"), 1);
    EXPECT_EQ(onlyCall(), (std::vector<std::string>{"Share", "String \"I kicked 120 points!\"",
                                                    "String \"/data/snapshot.png\""}));

    engine::JavaCalls::clear();
    java.clear();
    VESPER::SYSTEM::Share("text", "/data/snapshot.png");
    // The line is written whether or not Java has the method. The log was not cleared in between,
    // so the count goes from one to two.
    EXPECT_EQ(log.count("SYSTEM::Share() - inside android"), 2);
    EXPECT_TRUE(java.calls().empty());
}

// The wrappers for the other stores have nothing behind them: they call no Java method, and only
// a submitted score leaves a line in the log.
TEST_F(JavaBridgeTest, OtherStoresWrappersDoNothingButLogASubmittedScore) {
    // Each of the seven names is offered under each of the six signatures, 42 fakes in all, so a
    // wrapper that forwarded to one of them would show up as a recorded call. Only "()Z" needs a
    // boolean answer; the others are void.
    for (const char* sig : {"()V", "(Ljava/lang/String;)V", "(Ljava/lang/String;J)V",
                            "(Ljava/lang/String;I)V", "(Ljava/lang/String;F)V", "()Z"})
        for (const char* m :
             {"GPS_SignIn", "GPS_submitScore", "GPS_unlockAchievement", "GPS_incrementAchievement",
              "GPS_showAchievements", "GPS_showLeaderboards", "GPS_isSignedIn"})
            java.offer(m, sig, std::string(sig) == "()Z" ? JavaValue(false) : JavaValue());

    VESPER::AmazonGameCircle::submitScore("board", 10);
    // The whole log is compared, so this also shows that nothing else has been written up to here.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"AmazonGameCircle::submitScore"});
    VESPER::AmazonGameCircle::achievementUnlock("ach");
    VESPER::AmazonGameCircle::achievementIncrement("ach", 50.0f);
    VESPER::AmazonGameCircle::showLeaderboards();
    VESPER::AmazonGameCircle::showAchievements();
    VESPER::AppleGameCenter::signIn();
    VESPER::AppleGameCenter::showLeaderboards();
    VESPER::AppleGameCenter::showAchievements();
    // The score comes first here, while AmazonGameCircle::submitScore takes the board first.
    VESPER::AppleGameCenter::submitScore(10, "board");
    VESPER::AppleGameCenter::unlockAchievement("ach");
    VESPER::AppleGameCenter::unlockAchievement("ach", 50.0f);
    VESPER::AppleGameCenter::resetPlayerAchievements();
    // The single line is still the one from AmazonGameCircle; submitting through AppleGameCenter
    // adds none.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(java.calls().empty());
}

}  // namespace
