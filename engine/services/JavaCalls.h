// The Java-call seam: static "Java" methods found by class path, method name and JNI signature
// ("(Ljava/lang/String;Z)V"), registered by the desktop stand-in and called by the game with
// typed arguments. Nothing here knows any particular class; it is a checked registry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/JavaValue.h"

namespace engine {

struct JavaEntry;

// Filled by find; stays callable even if the method is unregistered later.
struct JavaMethod {
    std::string classPath;
    std::string methodName;
    std::string signature;
    std::shared_ptr<const JavaEntry> method;

    explicit operator bool() const { return method != nullptr; }
};

// A stand-in receives the arguments already checked against its signature and returns a value
// of the signature's return type (JavaValue() for void).
using JavaFunction = std::function<JavaValue(const std::vector<JavaValue>& args)>;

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
class JavaCalls {
  public:
    // False (and a log line) when the signature is not one of the forms above or fn is empty.
    // Registering the same three strings again replaces the earlier method.
    static bool add(const std::string& classPath, const std::string& methodName,
                                     const std::string& signature, JavaFunction fn);
    static void remove(const std::string& classPath, const std::string& methodName,
                                       const std::string& signature);
    static void clear();

    static bool find(JavaMethod& info, const std::string& classPath,
                                    const std::string& methodName, const std::string& signature);

    // The checked call behind the typed helpers below: `expected` is the result type the
    // caller wants, which must be the signature's.
    static JavaValue call(const JavaMethod& info, JavaType expected,
                                     const std::vector<JavaValue>& args);

    template <typename... Args>
    static void callVoid(const JavaMethod& info, Args&&... args) {
        call(info, JavaType::Void, {JavaValue(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static bool callBool(const JavaMethod& info, Args&&... args) {
        return call(info, JavaType::Boolean, {JavaValue(std::forward<Args>(args))...})
            .asBool();
    }
    template <typename... Args>
    static int32_t callInt(const JavaMethod& info, Args&&... args) {
        return call(info, JavaType::Int, {JavaValue(std::forward<Args>(args))...})
            .asInt();
    }
    template <typename... Args>
    static int64_t callLong(const JavaMethod& info, Args&&... args) {
        return call(info, JavaType::Long, {JavaValue(std::forward<Args>(args))...})
            .asLong();
    }
    template <typename... Args>
    static float callFloat(const JavaMethod& info, Args&&... args) {
        return call(info, JavaType::Float, {JavaValue(std::forward<Args>(args))...})
            .asFloat();
    }
    template <typename... Args>
    static std::string callString(const JavaMethod& info, Args&&... args) {
        return call(info, JavaType::String, {JavaValue(std::forward<Args>(args))...})
            .asString();
    }

    // Parses a signature; false when it is not one of the forms above.
    static bool parseSignature(const std::string& signature, std::vector<JavaType>& args,
                               JavaType& result);
};

}  // namespace engine
