/*
 * Turns typed C++ calls into static Java calls, with one public overload per JNI signature. An
 * overload adds its fixed signature text and passes everything to callVoid, callInt or callBool,
 * or for the float result does the same steps itself. These first let lookUp fill a JavaMethod and
 * make the call only if that succeeded. No state is kept between calls, so the method is looked up
 * again on each one.
 */
#include "game/bridge/VESPER_HELPER_JNI.h"

#include "engine/core/Log.h"
#include "engine/services/JavaCalls.h"

namespace VESPER {

namespace {

using engine::JavaCalls;
using engine::JavaMethod;

// A null name cannot name a method: treated like a method that is not there.
bool lookUp(JavaMethod& info, const char* method, const char* classPath,
            const char* signature) {
    // The names are tested before find sees them, so a null pointer never reaches the lookup. The
    // message names one culprit: with a null method it says "method name", even when the class
    // path is null too.
    if (!method || !classPath) {
        engine::log("jni: a static call with a null %s (signature %s) was not made",
                    method ? "class path" : "method name", signature);
        return false;
    }
    // On true, info is filled and ready for the JavaCalls functions; on false the callers must not
    // use it.
    return JavaCalls::find(info, classPath, method, signature);
}

// Args is deduced from what the overload passes on, and the compiler cannot compare those types
// with the signature text. Whoever adds an overload must keep the two in step by hand: a const
// char* for Ljava/lang/String;, a bool for Z, a long for J, an int or unsigned int for I, a float
// for F.
template <typename... Args>
void callVoid(const char* method, const char* classPath, const char* signature, Args... args) {
    JavaMethod info;
    if (!lookUp(info, method, classPath, signature)) return;
    JavaCalls::callVoid(info, args...);
}

// The 0 for a method that was not found looks the same as a 0 returned by Java, so a caller cannot
// tell the two apart.
template <typename... Args>
int callInt(const char* method, const char* classPath, const char* signature, Args... args) {
    JavaMethod info;
    if (!lookUp(info, method, classPath, signature)) return 0;
    return JavaCalls::callInt(info, args...);
}

// A false can mean that Java said no or that no call was made; callers take both as no.
template <typename... Args>
bool callBool(const char* method, const char* classPath, const char* signature, Args... args) {
    JavaMethod info;
    if (!lookUp(info, method, classPath, signature)) return false;
    return JavaCalls::callBool(info, args...);
}

}  // namespace

// The overloads differ in their parameters after the class path, so the argument types at the call
// site choose the Java signature. Changing a variable's type there can silently select another
// Java method.
int VESPER_HELPER_JNI::jniCommonIntCall(const char* method, const char* classPath,
                                        const char* text) {
    return callInt(method, classPath, "(Ljava/lang/String;)I", text);
}

int VESPER_HELPER_JNI::jniCommonIntCall(const char* method, const char* classPath,
                                        const char* text, bool flag) {
    return callInt(method, classPath, "(Ljava/lang/String;Z)I", text, flag);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text1, const char* text2) {
    callVoid(method, classPath, "(Ljava/lang/String;Ljava/lang/String;)V", text1, text2);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text) {
    callVoid(method, classPath, "(Ljava/lang/String;)V", text);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text1, const char* text2, const char* text3,
                                          const char* text4, const char* text5) {
    callVoid(method, classPath,
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
             "Ljava/lang/String;)V",
             text1, text2, text3, text4, text5);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text, bool flag) {
    callVoid(method, classPath, "(Ljava/lang/String;Z)V", text, flag);
}

// Chosen only when the argument really is a long: with a text, 5L comes here and asks for
// (Ljava/lang/String;J)V, while a plain 5 goes to the int overload and asks for
// (Ljava/lang/String;I)V.
void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text, long value) {
    callVoid(method, classPath, "(Ljava/lang/String;J)V", text, value);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text1, const char* text2, const char* text3,
                                          long value) {
    callVoid(method, classPath, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
             text1, text2, text3, value);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text, int value) {
    callVoid(method, classPath, "(Ljava/lang/String;I)V", text, value);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          const char* text, float value) {
    callVoid(method, classPath, "(Ljava/lang/String;F)V", text, value);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath, bool flag) {
    callVoid(method, classPath, "(Z)V", flag);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath, int value) {
    callVoid(method, classPath, "(I)V", value);
}

void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath) {
    callVoid(method, classPath, "()V");
}

// Java has no unsigned int, so values above 2147483647 arrive negative: 4294967295 is seen as -1.
void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          unsigned int value) {
    callVoid(method, classPath, "(I)V", value);
}

// Needs a real float: a double such as 0.5 converts equally well to several of the overloads and
// does not compile, so write 0.5f.
void VESPER_HELPER_JNI::jniCommonVoidCall(const char* method, const char* classPath,
                                          float value) {
    callVoid(method, classPath, "(F)V", value);
}

// The only helper with a float result, so the lookup and the fallback stand here instead of in a
// template.
float VESPER_HELPER_JNI::jniCommonFloatCall(const char* method, const char* classPath) {
    JavaMethod info;
    if (!lookUp(info, method, classPath, "()F")) return 0.0f;
    return JavaCalls::callFloat(info);
}

bool VESPER_HELPER_JNI::jniCommonBoolCall(const char* method, const char* classPath) {
    return callBool(method, classPath, "()Z");
}

bool VESPER_HELPER_JNI::jniCommonBoolCall(const char* method, const char* classPath,
                                          unsigned int value) {
    return callBool(method, classPath, "(I)Z", value);
}

}  // namespace VESPER
