#include "support/JavaCallRecorder.h"

#include <cstdio>

#include "engine/services/JniHelper.h"

namespace testing_support {

JavaCallRecorder::JavaCallRecorder(std::string classPath) : _classPath(std::move(classPath)) {}

JavaCallRecorder::~JavaCallRecorder() {
    for (const auto& [method, signature] : _offered)
        engine::JniHelper::unregisterStaticMethod(_classPath, method, signature);
}

void JavaCallRecorder::offer(const std::string& method, const std::string& signature,
                             engine::JniValue answer) {
    engine::JniHelper::registerStaticMethod(
        _classPath, method, signature,
        [this, method, signature, answer](const std::vector<engine::JniValue>& args) {
            _calls.push_back({method, signature, args});
            return answer;
        });
    _offered.emplace_back(method, signature);
}

std::string JavaCallRecorder::describe(const engine::JniValue& value) {
    std::string type = engine::JniValue::typeName(value.type());
    switch (value.type()) {
        case engine::JniType::Void:
            return type;
        case engine::JniType::Boolean:
            return type + (value.asBool() ? " true" : " false");
        case engine::JniType::Int:
            return type + " " + std::to_string(value.asInt());
        case engine::JniType::Long:
            return type + " " + std::to_string(value.asLong());
        case engine::JniType::Float: {
            char text[32];
            std::snprintf(text, sizeof text, " %g", static_cast<double>(value.asFloat()));
            return type + text;
        }
        case engine::JniType::String:
            return type + " \"" + value.asString() + "\"";
    }
    return type;
}

std::vector<std::string> JavaCallRecorder::describe(const std::vector<engine::JniValue>& values) {
    std::vector<std::string> out;
    for (const engine::JniValue& v : values) out.push_back(describe(v));
    return out;
}

}  // namespace testing_support
