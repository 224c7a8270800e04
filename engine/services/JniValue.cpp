/*
 * Turns C text into a String value, gives each type its default value and supplies type names for
 * messages.
 */
#include "engine/services/JniValue.h"

#include "engine/core/Log.h"

namespace engine {

// Null does not change the type: the value is a String either way, and only the null case is
// logged.
JniValue::JniValue(const char* v) : _type(JniType::String) {
    if (v) {
        _s = v;
    } else {
        log("jni: a null text was passed as a String argument; passing \"\" instead");
    }
}

// Callers can rely on a value for any type passed in; Void leaves the switch and gets the
// default-constructed value.
JniValue JniValue::neutral(JniType type) {
    switch (type) {
        case JniType::Boolean:
            return JniValue(false);
        case JniType::Int:
            return JniValue(int32_t{0});
        case JniType::Long:
            return JniValue(0L);
        case JniType::Float:
            return JniValue(0.0f);
        case JniType::String:
            return JniValue(std::string());
        case JniType::Void:
            break;
    }
    return JniValue();
}

const char* JniValue::typeName(JniType type) {
    switch (type) {
        case JniType::Void:
            return "void";
        case JniType::Boolean:
            return "boolean";
        case JniType::Int:
            return "int";
        case JniType::Long:
            return "long";
        case JniType::Float:
            return "float";
        case JniType::String:
            return "String";
    }
    // Keeps the returned pointer printable even for a number cast to JniType that matches no
    // enumerator.
    return "?";
}

}  // namespace engine
