// The JNI-helper seam: lookup by all three names, typed calls for every signature form the
// game's bridge uses, and neutral results with a log line for every kind of mismatch.
#include "engine/services/JniHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::JniType;
using engine::JniValue;

namespace {

// Registration and lookup in the fixture both go through this name; only the test of failed
// lookups uses another class.
const char kClass[] = "org/example/bridge/Host";

class JniHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        JniHelper::clearRegistry();
    }
    void TearDown() override {
        // Drops the registered lambdas while the fixture they point to still exists.
        JniHelper::clearRegistry();
        engine::Log::setStderrEnabled(true);
    }

    // Registers a method that records what it received and answers `result`.
    void offer(const std::string& name, const std::string& sig, JniValue result = JniValue()) {
        // The ASSERT returns from this helper alone, so after a failed registration the test
        // carries on and find reports the missing method as well.
        ASSERT_TRUE(JniHelper::registerStaticMethod(kClass, name, sig,
                                                    [this, result](const std::vector<JniValue>& a) {
                                                        // Copied out so that the test can check the
                                                        // arguments after the call has returned.
                                                        received = a;
                                                        ++calls;
                                                        return result;
                                                    }));
    }

    JniMethodInfo find(const std::string& name, const std::string& sig) {
        JniMethodInfo info;
        // A failed lookup is recorded but the info is returned all the same. Calling it is
        // harmless, as it gives neutral results.
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, name, sig)) << name << sig;
        return info;
    }

    std::vector<JniValue> received;
    int calls = 0;
    engine::LogCapture logs;
};

// Every block follows the same path: register a signature, look it up, call with C++ arguments,
// and compare what the method received or answered. The C++ argument types select the Java types,
// so they have to fit the signature.
TEST_F(JniHelperTest, EverySignatureFormCarriesItsArgumentsAndResult) {
    // How JNI writes the String type, with the leading L and the closing semicolon both part of
    // it.
    const std::string s = "Ljava/lang/String;";
    offer("share", "(" + s + s + ")V");
    JniHelper::callStaticVoidMethod(find("share", "(" + s + s + ")V"), "hello", std::string(""));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type(), JniType::String);
    EXPECT_EQ(received[0].asString(), "hello");
    EXPECT_EQ(received[1].asString(), "");  // an empty text stays an empty String

    offer("submit", "(" + s + "J)V");
    long score = -123456;  // a negative native long arrives as the same negative Java long
    JniHelper::callStaticVoidMethod(find("submit", "(" + s + "J)V"), "board", score);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].type(), JniType::Long);
    EXPECT_EQ(received[1].asLong(), -123456);

    offer("steps", "(" + s + "I)V");
    JniHelper::callStaticVoidMethod(find("steps", "(" + s + "I)V"), "ach", 3);
    EXPECT_EQ(received[1].asInt(), 3);

    offer("unsignedFlag", "(I)Z", JniValue(true));
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(find("unsignedFlag", "(I)Z"), 4000000000u));
    EXPECT_EQ(received[0].asInt(), static_cast<int32_t>(4000000000u));  // same 32 bits

    offer("count", "(" + s + "Z)I", JniValue(42));
    // The two results differ on purpose: the method gets a boolean and answers an int, so
    // arguments and result are seen to be typed separately.
    EXPECT_EQ(JniHelper::callStaticIntMethod(find("count", "(" + s + "Z)I"), "x", true), 42);
    EXPECT_TRUE(received[1].asBool());

    offer("level", "()F", JniValue(2.5f));
    // 2.5, like 0.25 further down, is exact in binary, so comparing floats with == is reliable
    // here.
    EXPECT_EQ(JniHelper::callStaticFloatMethod(find("level", "()F")), 2.5f);
    // received still held the arguments of "count" before this call, so empty shows that the
    // method ran and was given none.
    EXPECT_TRUE(received.empty());

    offer("signedIn", "()Z", JniValue(true));
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(find("signedIn", "()Z")));

    offer("five", "(" + s + s + s + s + s + ")V");
    JniHelper::callStaticVoidMethod(find("five", "(" + s + s + s + s + s + ")V"), "a", "b", "c",
                                    "d", "e");
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[4].asString(), "e");

    offer("mixed", "(" + s + s + s + "J)V");
    // The suffix in 7L matters: it makes the argument a long, which is what J stands for.
    JniHelper::callStaticVoidMethod(find("mixed", "(" + s + s + s + "J)V"), "a", "b", "c", 7L);
    EXPECT_EQ(received[3].asLong(), 7);

    offer("volume", "(F)V");
    JniHelper::callStaticVoidMethod(find("volume", "(F)V"), 0.25f);
    EXPECT_EQ(received[0].asFloat(), 0.25f);

    offer("name", "()" + s, JniValue("stand-in"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(find("name", "()" + s)), "stand-in");

    offer("total", "()J", JniValue(1L << 40));
    // The value needs 41 bits, so it survives only if the result stays a 64-bit long all the way
    // back.
    EXPECT_EQ(JniHelper::callStaticLongMethod(find("total", "()J")), 1L << 40);
    // No matching call may log under "jni:", so such a line always points to a mismatch or a
    // failure.
    EXPECT_FALSE(logs.contains("jni:"));
}

TEST_F(JniHelperTest, MissingMethodGivesNeutralResultsAndNamesAllThree) {
    // Registered so that a lookup which ignored the class or the signature would find it and fail
    // the rows below.
    offer("present", "()Z", JniValue(true));
    JniMethodInfo info;
    // Lookup is by class, name and signature together.
    const struct {
        const char* cls;
        const char* name;
        const char* sig;
    } misses[] = {
        {kClass, "absent", "()Z"},
        {kClass, "present", "(I)Z"},
        {"org/example/Other", "present", "()Z"},
    };
    for (const auto& m : misses) {
        // Without this, the check could be met by a line from the row before.
        logs.clear();
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, m.cls, m.name, m.sig));
        // The same info is reused for all the rows and tests false after each failed lookup, so
        // callers can check the info itself as well as the return value.
        EXPECT_FALSE(info);
        EXPECT_TRUE(logs.contains(std::string("jni: static method ") + m.cls + "." + m.name +
                                  m.sig + " not found"));
    }
    // A failed lookup still leads nowhere when called: neutral values, nothing runs.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(info));
    // Each typed call has its own neutral value, and calling through an empty info returns it
    // without running anything.
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, "x"), 0);
    EXPECT_EQ(JniHelper::callStaticFloatMethod(info), 0.0f);
    EXPECT_EQ(JniHelper::callStaticStringMethod(info), "");
    JniHelper::callStaticVoidMethod(info, "x", "y");
    EXPECT_EQ(calls, 0);
}

TEST_F(JniHelperTest, MismatchedCallsAreCaughtNotCalled) {
    const std::string s = "Ljava/lang/String;";
    // The method would answer 9, which sets a real call apart from the neutral 0 expected below.
    offer("take", "(" + s + "Z)I", JniValue(9));
    JniMethodInfo info = find("take", "(" + s + "Z)I");
    logs.clear();

    // Each of these five calls breaks the signature in one way. Types are compared strictly, so an
    // int or a long is not accepted for a boolean even when its value is 1.
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, "x"), 0);           // too few
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, "x", true, 1), 0);  // too many
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, "x", 1), 0);        // int for boolean
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, true, "x"), 0);     // swapped
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, "x", 1L), 0);       // long for boolean
    // The message gives the class, method and signature along with the types actually passed, so
    // the wrong call can be found from the log alone.
    EXPECT_TRUE(logs.contains("jni: " + std::string(kClass) + ".take(" + s +
                              "Z)I called with the arguments (String, int)"));
    // The arguments fit this time. Asking for a boolean from a method declared to return int is
    // enough for the call to be refused.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(info, "x", true));  // wrong result type
    EXPECT_TRUE(logs.contains("returns int but was called for a boolean result"));
    EXPECT_EQ(calls, 0);

    // The same info works once the arguments and the result type are right, so the refusals above
    // did not spoil it.
    EXPECT_EQ(JniHelper::callStaticIntMethod(info, "x", true), 9);
    EXPECT_EQ(calls, 1);
}

TEST_F(JniHelperTest, MisbehavingStandInsGiveNeutralResults) {
    // The signature promises a boolean and the lambda returns an int. Registering it succeeds, and
    // the mismatch is found only after the method has run.
    ASSERT_TRUE(JniHelper::registerStaticMethod(kClass, "wrongType", "()Z",
                                                [](const auto&) { return JniValue(5); }));
    ASSERT_TRUE(JniHelper::registerStaticMethod(
        kClass, "throws", "()I",
        [](const auto&) -> JniValue { throw std::runtime_error("stand-in broke"); }));
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "wrongType", "()Z"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(info));
    EXPECT_TRUE(logs.contains("gave a int result"));
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kClass, "throws", "()I"));
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 0);
    EXPECT_TRUE(logs.contains("failed: stand-in broke"));

    // Kept in a variable so that the call sees a const char* with a null value, the form in which
    // a missing text would arrive from C++ code.
    const char* nullText = nullptr;
    offer("text", "(Ljava/lang/String;)V");
    JniHelper::callStaticVoidMethod(find("text", "(Ljava/lang/String;)V"), nullText);
    ASSERT_EQ(received.size(), 1u);
    // The method is still called and gets an empty String in place of the null. Only the log line
    // tells the two apart.
    EXPECT_EQ(received[0].asString(), "");
    EXPECT_TRUE(logs.contains("jni: a null text"));
}

TEST_F(JniHelperTest, UnsupportedSignaturesAreRefusedAtRegistration) {
    // The list mixes broken signatures, such as "(I" and "()VV", with correct JNI forms the helper
    // doesn't support, such as D, [B and Object. All are turned down when registering, so they
    // never become callable.
    for (const char* sig : {"", "()", "V", "(I", "I)V", "()VV", "(D)V", "([B)V", "(C)V",
                            "(Ljava/lang/Object;)V", "(Ljava/lang/String)V", "(V)V", "()[I"}) {
        logs.clear();
        EXPECT_FALSE(JniHelper::registerStaticMethod(kClass, "m", sig, [](const auto&) {
            return JniValue();
        })) << sig;
        EXPECT_TRUE(logs.contains("jni: cannot register")) << sig;
    }
    // With a valid signature, an empty function is still refused, so a lookup can't lead to
    // something that can't be called.
    EXPECT_FALSE(JniHelper::registerStaticMethod(kClass, "m", "()V", nullptr));
}

TEST_F(JniHelperTest, ReRegisteringReplacesAndFoundInfoOutlivesUnregistering) {
    offer("v", "()I", JniValue(1));
    JniMethodInfo first = find("v", "()I");
    // Same class, name and signature as before, so this takes the place of the first method
    // instead of being rejected as a duplicate.
    offer("v", "()I", JniValue(2));
    EXPECT_EQ(JniHelper::callStaticIntMethod(find("v", "()I")), 2);
    JniHelper::unregisterStaticMethod(kClass, "v", "()I");
    JniMethodInfo gone;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(gone, kClass, "v", "()I"));
    // An info holds on to the method found at lookup time. It still answers 1 although that method
    // was first replaced and its entry then removed.
    EXPECT_EQ(JniHelper::callStaticIntMethod(first), 1);  // held by the earlier lookup
}

}  // namespace
