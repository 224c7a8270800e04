/*
 * Builds values from C text, supplies the default value for each type and names types for the log.
 */
#include "engine/services/JavaValue.h"

#include "engine/core/Log.h"

namespace engine {

// The type is set before the null test, so a null text still counts as a String and passes the
// signature check.
JavaValue::JavaValue(const char* v) : _type(JavaType::String) {
    if (v) {
        _s = v;
    } else {
        log("jni: a null text was passed as a String argument; passing \"\" instead");
    }
}

// The result keeps the requested type, so each literal is written to select the matching
// constructor: 0L gives a Long, int32_t{0} an Int.
JavaValue JavaValue::neutral(JavaType type) {
    switch (type) {
        case JavaType::Boolean:
            return JavaValue(false);
        case JavaType::Int:
            return JavaValue(int32_t{0});
        case JavaType::Long:
            return JavaValue(0L);
        case JavaType::Float:
            return JavaValue(0.0f);
        case JavaType::String:
            return JavaValue(std::string());
        case JavaType::Void:
            break;
    }
    return JavaValue();
}

const char* JavaValue::typeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::String:
            return "String";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace engine
