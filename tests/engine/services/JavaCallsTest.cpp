// The Java-call seam: lookup by all three names, typed calls for every signature form the
// game's bridge uses, and neutral results with a log line for every kind of mismatch.
#include "engine/services/JavaCalls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::JavaCalls;
using engine::JavaMethod;
using engine::JavaType;
using engine::JavaValue;

namespace {

// Used by both offer and find, so most tests vary only the method name and the signature.
const char kClass[] = "org/example/bridge/Host";

// The registry behind JavaCalls is static, so it is emptied before and after each test to keep one
// test's methods from being found by the next. A test registers a method with offer, looks it up
// with find, calls it, and then reads received and calls.
class JavaCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        JavaCalls::clear();
    }
    void TearDown() override {
        // The methods registered by offer hold a pointer to this fixture, so they are removed
        // before it is destroyed.
        JavaCalls::clear();
        engine::Log::setStderrEnabled(true);
    }

    // Registers a method that records what it received and answers `result`.
    void offer(const std::string& name, const std::string& sig, JavaValue result = JavaValue()) {
        // A failed ASSERT here leaves only offer, not the test that called it. The result is
        // captured by value, so every call of the method gives the same answer.
        ASSERT_TRUE(JavaCalls::add(kClass, name, sig,
                                                    [this, result](const std::vector<JavaValue>& a) {
                                                        received = a;
                                                        ++calls;
                                                        return result;
                                                    }));
    }

    JavaMethod find(const std::string& name, const std::string& sig) {
        JavaMethod info;
        EXPECT_TRUE(JavaCalls::find(info, kClass, name, sig)) << name << sig;
        return info;
    }

    // Holds the arguments of the latest call only, since each call overwrites it. calls keeps
    // counting through the whole test.
    std::vector<JavaValue> received;
    int calls = 0;
    engine::LogCapture logs;
};

TEST_F(JavaCallsTest, EverySignatureFormCarriesItsArgumentsAndResult) {
    // The JNI descriptor of a Java String. "(" + s + s + ")V" therefore reads as two Strings in,
    // nothing out.
    const std::string s = "Ljava/lang/String;";
    offer("share", "(" + s + s + ")V");
    // A literal and a std::string are both accepted where the signature asks for a String.
    JavaCalls::callVoid(find("share", "(" + s + s + ")V"), "hello", std::string(""));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type(), JavaType::String);
    EXPECT_EQ(received[0].asString(), "hello");
    EXPECT_EQ(received[1].asString(), "");  // an empty text stays an empty String

    offer("submit", "(" + s + "J)V");
    long score = -123456;  // a negative native long arrives as the same negative Java long
    JavaCalls::callVoid(find("submit", "(" + s + "J)V"), "board", score);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].type(), JavaType::Long);
    EXPECT_EQ(received[1].asLong(), -123456);

    offer("steps", "(" + s + "I)V");
    JavaCalls::callVoid(find("steps", "(" + s + "I)V"), "ach", 3);
    EXPECT_EQ(received[1].asInt(), 3);

    offer("unsignedFlag", "(I)Z", JavaValue(true));
    // 4000000000 is too big for a signed 32-bit int. Its bits are kept and read as signed:
    // 4000000000 - 4294967296 = -294967296.
    EXPECT_TRUE(JavaCalls::callBool(find("unsignedFlag", "(I)Z"), 4000000000u));
    EXPECT_EQ(received[0].asInt(), static_cast<int32_t>(4000000000u));  // same 32 bits

    offer("count", "(" + s + "Z)I", JavaValue(42));
    EXPECT_EQ(JavaCalls::callInt(find("count", "(" + s + "Z)I"), "x", true), 42);
    EXPECT_TRUE(received[1].asBool());

    offer("level", "()F", JavaValue(2.5f));
    EXPECT_EQ(JavaCalls::callFloat(find("level", "()F")), 2.5f);
    // The call without arguments replaced the two left over from "count" with an empty list.
    EXPECT_TRUE(received.empty());

    offer("signedIn", "()Z", JavaValue(true));
    EXPECT_TRUE(JavaCalls::callBool(find("signedIn", "()Z")));

    offer("five", "(" + s + s + s + s + s + ")V");
    JavaCalls::callVoid(find("five", "(" + s + s + s + s + s + ")V"), "a", "b", "c",
                                    "d", "e");
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[4].asString(), "e");

    offer("mixed", "(" + s + s + s + "J)V");
    JavaCalls::callVoid(find("mixed", "(" + s + s + s + "J)V"), "a", "b", "c", 7L);
    EXPECT_EQ(received[3].asLong(), 7);

    offer("volume", "(F)V");
    JavaCalls::callVoid(find("volume", "(F)V"), 0.25f);
    EXPECT_EQ(received[0].asFloat(), 0.25f);

    offer("name", "()" + s, JavaValue("stand-in"));
    EXPECT_EQ(JavaCalls::callString(find("name", "()" + s)), "stand-in");

    offer("total", "()J", JavaValue(1L << 40));
    // 1L << 40 is 1099511627776, and its low 32 bits are all zero, so a result cut to an int
    // anywhere on the way would come back as 0.
    EXPECT_EQ(JavaCalls::callLong(find("total", "()J")), 1L << 40);
    // Covers every call above: a call that matches its signature logs nothing under "jni:".
    EXPECT_FALSE(logs.contains("jni:"));
}

TEST_F(JavaCallsTest, MissingMethodGivesNeutralResultsAndNamesAllThree) {
    // A method that does exist, so that the second and third rows below each miss it by a single
    // part: the signature or the class.
    offer("present", "()Z", JavaValue(true));
    JavaMethod info;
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
        // Cleared for each row so that the line logged for an earlier miss can't satisfy this
        // one's check.
        logs.clear();
        EXPECT_FALSE(JavaCalls::find(info, m.cls, m.name, m.sig));
        EXPECT_FALSE(info);
        EXPECT_TRUE(logs.contains(std::string("jni: static method ") + m.cls + "." + m.name +
                                  m.sig + " not found"));
    }
    // A failed lookup still leads nowhere when called: neutral values, nothing runs.
    EXPECT_FALSE(JavaCalls::callBool(info));
    // An unfilled info gives each result type's zero value: false, 0, 0.0f or an empty text. The
    // arguments don't matter, as there is no signature to check them against.
    EXPECT_EQ(JavaCalls::callInt(info, "x"), 0);
    EXPECT_EQ(JavaCalls::callFloat(info), 0.0f);
    EXPECT_EQ(JavaCalls::callString(info), "");
    JavaCalls::callVoid(info, "x", "y");
    EXPECT_EQ(calls, 0);
}

TEST_F(JavaCallsTest, MismatchedCallsAreCaughtNotCalled) {
    const std::string s = "Ljava/lang/String;";
    // Answers 9, so a 0 below can only be the neutral result and not the method's own.
    offer("take", "(" + s + "Z)I", JavaValue(9));
    JavaMethod info = find("take", "(" + s + "Z)I");
    logs.clear();

    // Argument count and types must match the signature exactly. Nothing is converted, so the int
    // 1 is not taken as true.
    EXPECT_EQ(JavaCalls::callInt(info, "x"), 0);           // too few
    EXPECT_EQ(JavaCalls::callInt(info, "x", true, 1), 0);  // too many
    EXPECT_EQ(JavaCalls::callInt(info, "x", 1), 0);        // int for boolean
    EXPECT_EQ(JavaCalls::callInt(info, true, "x"), 0);     // swapped
    EXPECT_EQ(JavaCalls::callInt(info, "x", 1L), 0);       // long for boolean
    // The line lists the types that were passed, here those of the call with "x" and 1, next to
    // the signature they failed to match.
    EXPECT_TRUE(logs.contains("jni: " + std::string(kClass) + ".take(" + s +
                              "Z)I called with the arguments (String, int)"));
    EXPECT_FALSE(JavaCalls::callBool(info, "x", true));  // wrong result type
    EXPECT_TRUE(logs.contains("returns int but was called for a boolean result"));
    // All six calls were stopped before reaching the method, including the last, whose arguments
    // were right and only the requested result type wrong.
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(JavaCalls::callInt(info, "x", true), 9);
    EXPECT_EQ(calls, 1);
}

TEST_F(JavaCallsTest, MisbehavingStandInsGiveNeutralResults) {
    // Declared to return a boolean but answers an int. Registration can't see that, so it comes
    // out only when the call checks the result.
    ASSERT_TRUE(JavaCalls::add(kClass, "wrongType", "()Z",
                                                [](const auto&) { return JavaValue(5); }));
    ASSERT_TRUE(JavaCalls::add(
        kClass, "throws", "()I",
        [](const auto&) -> JavaValue { throw std::runtime_error("stand-in broke"); }));
    JavaMethod info;
    ASSERT_TRUE(JavaCalls::find(info, kClass, "wrongType", "()Z"));
    EXPECT_FALSE(JavaCalls::callBool(info));
    EXPECT_TRUE(logs.contains("gave a int result"));
    ASSERT_TRUE(JavaCalls::find(info, kClass, "throws", "()I"));
    // The exception doesn't reach the caller: the call gives 0 and the exception's text goes to
    // the log.
    EXPECT_EQ(JavaCalls::callInt(info), 0);
    EXPECT_TRUE(logs.contains("failed: stand-in broke"));

    // A typed pointer variable, so the argument passed is a const char* that happens to be null
    // and not a bare nullptr.
    const char* nullText = nullptr;
    offer("text", "(Ljava/lang/String;)V");
    JavaCalls::callVoid(find("text", "(Ljava/lang/String;)V"), nullText);
    ASSERT_EQ(received.size(), 1u);
    // A null text doesn't stop the call. The method runs and receives an empty String, and the log
    // says so.
    EXPECT_EQ(received[0].asString(), "");
    EXPECT_TRUE(logs.contains("jni: a null text"));
}

TEST_F(JavaCallsTest, UnsupportedSignaturesAreRefusedAtRegistration) {
    // Some of these are malformed, such as a missing parenthesis, return type or semicolon, or
    // something after the return type. Others are well-formed JNI that the seam doesn't take:
    // double, char, arrays, and objects other than String. void is refused as an argument.
    for (const char* sig : {"", "()", "V", "(I", "I)V", "()VV", "(D)V", "([B)V", "(C)V",
                            "(Ljava/lang/Object;)V", "(Ljava/lang/String)V", "(V)V", "()[I"}) {
        logs.clear();
        EXPECT_FALSE(JavaCalls::add(kClass, "m", sig, [](const auto&) {
            return JavaValue();
        })) << sig;
        EXPECT_TRUE(logs.contains("jni: cannot register")) << sig;
    }
    // The signature is valid here, so it is the empty callable that gets refused.
    EXPECT_FALSE(JavaCalls::add(kClass, "m", "()V", nullptr));
}

TEST_F(JavaCallsTest, ReRegisteringReplacesAndFoundInfoOutlivesUnregistering) {
    offer("v", "()I", JavaValue(1));
    JavaMethod first = find("v", "()I");
    // Registering the same class, name and signature again succeeds and replaces the method for
    // later lookups.
    offer("v", "()I", JavaValue(2));
    EXPECT_EQ(JavaCalls::callInt(find("v", "()I")), 2);
    JavaCalls::remove(kClass, "v", "()I");
    JavaMethod gone;
    EXPECT_FALSE(JavaCalls::find(gone, kClass, "v", "()I"));
    // The earlier lookup keeps the method it found, so neither the replacement nor the removal
    // changes its answer of 1.
    EXPECT_EQ(JavaCalls::callInt(first), 1);  // held by the earlier lookup
}

}  // namespace
