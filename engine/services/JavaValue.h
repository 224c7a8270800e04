// One argument or result of a static call through the Java-call seam: a Java boolean, int,
// long, float or String (or nothing, for void). The desktop has no Java; the seam keeps the
// game's calls by class path, method name and JNI signature working against C++ stand-ins.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class JavaType { Void, Boolean, Int, Long, Float, String };

class JavaValue {
  public:
    JavaValue() = default;  // void
    JavaValue(bool v) : _type(JavaType::Boolean), _i(v ? 1 : 0) {}
    JavaValue(int32_t v) : _type(JavaType::Int), _i(v) {}
    // Same 32 bits, as a Java int.
    JavaValue(uint32_t v) : _type(JavaType::Int), _i(static_cast<int32_t>(v)) {}
    // A native long becomes a Java long with its sign.
    JavaValue(long v) : _type(JavaType::Long), _i(v) {}
    JavaValue(long long v) : _type(JavaType::Long), _i(static_cast<int64_t>(v)) {}
    JavaValue(float v) : _type(JavaType::Float), _f(v) {}
    // A null text is a caller's mistake: it becomes "" and says so in the log.
    JavaValue(const char* v);
    JavaValue(std::string v) : _type(JavaType::String), _s(std::move(v)) {}
    // Java has float here, not double: make the narrowing visible at the call site.
    JavaValue(double) = delete;

    static JavaValue neutral(JavaType type);  // false, 0, 0, 0.0f, "" or void

    JavaType type() const { return _type; }
    bool asBool() const { return _i != 0; }
    int32_t asInt() const { return static_cast<int32_t>(_i); }
    int64_t asLong() const { return _i; }
    float asFloat() const { return _f; }
    const std::string& asString() const { return _s; }

    // "boolean", "int", ... for log lines.
    static const char* typeName(JavaType type);

  private:
    JavaType _type = JavaType::Void;
    int64_t _i = 0;
    float _f = 0.0f;
    std::string _s;
};

}  // namespace engine
