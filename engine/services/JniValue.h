// One argument or result of a static call through the JNI-helper seam: a Java boolean, int,
// long, float or String (or nothing, for void). The desktop has no Java; the seam keeps the
// game's calls by class path, method name and JNI signature working against C++ stand-ins.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class JniType { Void, Boolean, Int, Long, Float, String };

class JniValue {
  public:
    JniValue() = default;  // void
    JniValue(bool v) : _type(JniType::Boolean), _i(v ? 1 : 0) {}
    JniValue(int32_t v) : _type(JniType::Int), _i(v) {}
    // Same 32 bits, as a Java int.
    JniValue(uint32_t v) : _type(JniType::Int), _i(static_cast<int32_t>(v)) {}
    // A native long becomes a Java long with its sign.
    JniValue(long v) : _type(JniType::Long), _i(v) {}
    JniValue(long long v) : _type(JniType::Long), _i(static_cast<int64_t>(v)) {}
    JniValue(float v) : _type(JniType::Float), _f(v) {}
    // A null text is a caller's mistake: it becomes "" and says so in the log.
    JniValue(const char* v);
    JniValue(std::string v) : _type(JniType::String), _s(std::move(v)) {}
    // Java has float here, not double: make the narrowing visible at the call site.
    JniValue(double) = delete;

    static JniValue neutral(JniType type);  // false, 0, 0, 0.0f, "" or void

    JniType type() const { return _type; }
    bool asBool() const { return _i != 0; }
    int32_t asInt() const { return static_cast<int32_t>(_i); }
    int64_t asLong() const { return _i; }
    float asFloat() const { return _f; }
    const std::string& asString() const { return _s; }

    // "boolean", "int", ... for log lines.
    static const char* typeName(JniType type);

  private:
    JniType _type = JniType::Void;
    int64_t _i = 0;
    float _f = 0.0f;
    std::string _s;
};

}  // namespace engine
