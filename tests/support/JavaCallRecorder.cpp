/*
 * Registers handlers on the engine's Java-call table and logs what reaches them. offer() adds a
 * handler and notes its method and signature, each call then appends to _calls, and the destructor
 * uses the notes to take the handlers out again.
 */
#include "support/JavaCallRecorder.h"

#include <cstdio>

#include "engine/services/JavaCalls.h"

namespace testing_support {

JavaCallRecorder::JavaCallRecorder(std::string classPath) : _classPath(std::move(classPath)) {}

JavaCallRecorder::~JavaCallRecorder() {
    for (const auto& [method, signature] : _offered)
        engine::JavaCalls::remove(_classPath, method, signature);
}

void JavaCallRecorder::offer(const std::string& method, const std::string& signature,
                             engine::JavaValue answer) {
    // The handler captures this, so it must not stay registered after the recorder is gone;
    // method, signature and answer are captured by value and outlive the caller's arguments.
    engine::JavaCalls::add(
        _classPath, method, signature,
        [this, method, signature, answer](const std::vector<engine::JavaValue>& args) {
            _calls.push_back({method, signature, args});
            return answer;
        });
    // Without this entry the destructor would not know to remove the handler.
    _offered.emplace_back(method, signature);
}

std::string JavaCallRecorder::describe(const engine::JavaValue& value) {
    std::string type = engine::JavaValue::typeName(value.type());
    switch (value.type()) {
        case engine::JavaType::Void:
            return type;
        case engine::JavaType::Boolean:
            return type + (value.asBool() ? " true" : " false");
        case engine::JavaType::Int:
            return type + " " + std::to_string(value.asInt());
        case engine::JavaType::Long:
            return type + " " + std::to_string(value.asLong());
        case engine::JavaType::Float: {
            char text[32];
            // %g keeps six significant digits and drops trailing zeros: 0.1f gives " 0.1" and 2.0f
            // gives " 2".
            std::snprintf(text, sizeof text, " %g", static_cast<double>(value.asFloat()));
            return type + text;
        }
        case engine::JavaType::String:
            return type + " \"" + value.asString() + "\"";
    }
    return type;
}

std::vector<std::string> JavaCallRecorder::describe(const std::vector<engine::JavaValue>& values) {
    std::vector<std::string> out;
    for (const engine::JavaValue& v : values) out.push_back(describe(v));
    return out;
}

}  // namespace testing_support
