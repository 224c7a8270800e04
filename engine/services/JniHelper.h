// The JNI-helper seam: static "Java" methods found by class path, method name and JNI signature
// ("(Ljava/lang/String;Z)V"), registered by the desktop stand-in and called by the game with
// typed arguments. Nothing here knows any particular class; it is a checked registry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/JniValue.h"

namespace engine {

struct JniRegisteredMethod;

// Filled by getStaticMethodInfo; stays callable even if the method is unregistered later.
struct JniMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;
    std::shared_ptr<const JniRegisteredMethod> method;

    explicit operator bool() const { return method != nullptr; }
};

// A stand-in receives the arguments already checked against its signature and returns a value
// of the signature's return type (JniValue() for void).
using JniStaticMethod = std::function<JniValue(const std::vector<JniValue>& args)>;

// Signatures understood: arguments Z (boolean), I (int), J (long), F (float) and
// Ljava/lang/String;, results V, Z, I, J, F and Ljava/lang/String;.
//
// Every failure logs a "jni:" line naming class, method and signature, and gives the neutral
// result (nothing, false, 0, 0.0f or ""); nothing is called. A lookup that finds nothing is an
// ordinary outcome (the stand-in may not offer a method); a call whose arguments or result type
// do not match the signature is a programmer's mistake, caught the same way instead of being
// undefined behaviour as it would be in real JNI.
//
// The registry is a documented process-wide singleton, guarded by a mutex.
class JniHelper {
  public:
    // False (and a log line) when the signature is not one of the forms above or fn is empty.
    // Registering the same three strings again replaces the earlier method.
    static bool registerStaticMethod(const std::string& classPath, const std::string& methodName,
                                     const std::string& signature, JniStaticMethod fn);
    static void unregisterStaticMethod(const std::string& classPath, const std::string& methodName,
                                       const std::string& signature);
    static void clearRegistry();

    static bool getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath,
                                    const std::string& methodName, const std::string& signature);

    // The checked call behind the typed helpers below: `expected` is the result type the
    // caller wants, which must be the signature's.
    static JniValue callStaticMethod(const JniMethodInfo& info, JniType expected,
                                     const std::vector<JniValue>& args);

    template <typename... Args>
    static void callStaticVoidMethod(const JniMethodInfo& info, Args&&... args) {
        callStaticMethod(info, JniType::Void, {JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static bool callStaticBooleanMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticMethod(info, JniType::Boolean, {JniValue(std::forward<Args>(args))...})
            .asBool();
    }
    template <typename... Args>
    static int32_t callStaticIntMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticMethod(info, JniType::Int, {JniValue(std::forward<Args>(args))...})
            .asInt();
    }
    template <typename... Args>
    static int64_t callStaticLongMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticMethod(info, JniType::Long, {JniValue(std::forward<Args>(args))...})
            .asLong();
    }
    template <typename... Args>
    static float callStaticFloatMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticMethod(info, JniType::Float, {JniValue(std::forward<Args>(args))...})
            .asFloat();
    }
    template <typename... Args>
    static std::string callStaticStringMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticMethod(info, JniType::String, {JniValue(std::forward<Args>(args))...})
            .asString();
    }

    // Parses a signature; false when it is not one of the forms above.
    static bool parseSignature(const std::string& signature, std::vector<JniType>& args,
                               JniType& result);
};

}  // namespace engine
