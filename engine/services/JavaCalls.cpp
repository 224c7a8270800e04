/*
 * Keeps a process-wide table of C++ functions under class path, method name and signature, and
 * calls them with type checks on both sides. Registration parses the signature once into argument
 * and result types; a lookup hands out shared ownership of that entry, and a call compares the
 * caller's types with it before running the function. The mutex covers the table only, not the
 * calls. A caller looks a method up first and then calls through the filled handle, which needs no
 * further access to the table.
 */
#include "engine/services/JavaCalls.h"

#include <exception>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

// Filled completely before it enters the table and const from then on, so calls can read it
// without the lock.
struct JavaEntry {
    std::vector<JavaType> args;
    JavaType result = JavaType::Void;
    JavaFunction fn;
};

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

// The mutex guards the map, not the entries. Shared ownership lets an entry outlive its removal
// for as long as a handle refers to it.
struct Registry {
    std::mutex mutex;
    std::map<Key, std::shared_ptr<const JavaEntry>> methods;
};

Registry& registry() {
    static Registry r;
    return r;
}

const char kStringType[] = "Ljava/lang/String;";

// Reads one type at pos; false for anything the seam does not carry.
bool readType(const std::string& sig, size_t& pos, JavaType& type, bool allowVoid) {
    // Lets callers ask for a type at the very end of the text: "()" has no result type and fails
    // here.
    if (pos >= sig.size()) return false;
    switch (sig[pos]) {
        case 'Z':
            type = JavaType::Boolean;
            ++pos;
            return true;
        case 'I':
            type = JavaType::Int;
            ++pos;
            return true;
        case 'J':
            type = JavaType::Long;
            ++pos;
            return true;
        case 'F':
            type = JavaType::Float;
            ++pos;
            return true;
        case 'V':
            // Void is accepted as a result only, so "(V)V" is refused.
            if (!allowVoid) return false;
            type = JavaType::Void;
            ++pos;
            return true;
        case 'L':
            // sizeof counts the terminating NUL, hence the - 1: 18 characters are compared and
            // skipped. Any other class, or a text cut short, does not match.
            if (sig.compare(pos, sizeof kStringType - 1, kStringType) != 0) return false;
            type = JavaType::String;
            pos += sizeof kStringType - 1;
            return true;
        default:
            return false;
    }
}

std::string describe(const std::vector<JavaValue>& args) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += JavaValue::typeName(args[i].type());
    }
    return out + ")";
}

}  // namespace

// Walks the text once with a shared position. For "(Ljava/lang/String;Z)V" it goes from 1 to 19
// after the String, 20 after the Z, 21 past the bracket and 22 after the V, which is the full
// length. On false, args may hold the types read so far, so use the outputs only on true.
bool JavaCalls::parseSignature(const std::string& signature, std::vector<JavaType>& args,
                               JavaType& result) {
    args.clear();
    if (signature.empty() || signature[0] != '(') return false;
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        JavaType t;
        if (!readType(signature, pos, t, false)) return false;
        args.push_back(t);
    }
    if (pos >= signature.size()) return false;  // no ')'
    ++pos;
    if (!readType(signature, pos, result, true)) return false;
    // Text left over after the result makes the signature invalid: "()VZ" stops at 3 of 4.
    return pos == signature.size();
}

bool JavaCalls::add(const std::string& classPath, const std::string& methodName,
                                     const std::string& signature, JavaFunction fn) {
    // Parsing and checks work on a private entry outside the lock; a refused registration leaves
    // the table as it was.
    auto method = std::make_shared<JavaEntry>();
    if (!parseSignature(signature, method->args, method->result)) {
        log("jni: cannot register %s.%s%s: the signature is not one of the supported forms",
            classPath.c_str(), methodName.c_str(), signature.c_str());
        return false;
    }
    if (!fn) {
        log("jni: cannot register %s.%s%s: no function given", classPath.c_str(),
            methodName.c_str(), signature.c_str());
        return false;
    }
    method->fn = std::move(fn);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Replacing swaps the pointer in the table. Handles found earlier keep calling the previous
    // function until they are looked up again.
    r.methods[Key{classPath, methodName, signature}] = std::move(method);
    return true;
}

void JavaCalls::remove(const std::string& classPath, const std::string& methodName,
                                       const std::string& signature) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Erasing a key that is not registered does nothing.
    r.methods.erase(Key{classPath, methodName, signature});
}

void JavaCalls::clear() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods.clear();
}

bool JavaCalls::find(JavaMethod& info, const std::string& classPath,
                                    const std::string& methodName, const std::string& signature) {
    // Overwrites whatever the handle held. After a failed lookup it still carries the three names,
    // which call uses in its log line, but tests false.
    info = JavaMethod{classPath, methodName, signature, nullptr};
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.methods.find(Key{classPath, methodName, signature});
        // The handle takes its share of the entry while the lock is held, so a concurrent remove
        // cannot free it in between.
        if (it != r.methods.end()) info.method = it->second;
    }
    if (!info.method) {
        log("jni: static method %s.%s%s not found", classPath.c_str(), methodName.c_str(),
            signature.c_str());
        return false;
    }
    return true;
}

// Runs without taking the registry's lock, so a registered function may itself add, remove or find
// methods without deadlocking.
JavaValue JavaCalls::call(const JavaMethod& info, JavaType expected,
                                     const std::vector<JavaValue>& args) {
    const char* cls = info.classPath.c_str();
    const char* name = info.methodName.c_str();
    const char* sig = info.signature.c_str();
    if (!info.method) {
        log("jni: call of %s.%s%s without a method found for it", cls, name, sig);
        return JavaValue::neutral(expected);
    }
    const JavaEntry& m = *info.method;
    if (m.result != expected) {
        log("jni: %s.%s%s returns %s but was called for a %s result", cls, name, sig,
            JavaValue::typeName(m.result), JavaValue::typeName(expected));
        return JavaValue::neutral(expected);
    }
    bool argsMatch = args.size() == m.args.size();
    // argsMatch is tested before each step, so a wrong count skips the loop and m.args is not
    // indexed past its end.
    for (size_t i = 0; argsMatch && i < args.size(); ++i) argsMatch = args[i].type() == m.args[i];
    if (!argsMatch) {
        log("jni: %s.%s%s called with the arguments %s", cls, name, sig, describe(args).c_str());
        return JavaValue::neutral(expected);
    }
    JavaValue result;
    // An exception from the function ends here and becomes a log line and a neutral result.
    try {
        result = m.fn(args);
    } catch (const std::exception& e) {
        log("jni: %s.%s%s failed: %s", cls, name, sig, e.what());
        return JavaValue::neutral(expected);
    } catch (...) {
        log("jni: %s.%s%s failed with an unknown exception", cls, name, sig);
        return JavaValue::neutral(expected);
    }
    // The function's own result is checked too: one registered as "()I" that returns JavaValue(5L)
    // yields a Long, so the caller gets 0.
    if (result.type() != expected) {
        log("jni: %s.%s%s gave a %s result", cls, name, sig, JavaValue::typeName(result.type()));
        return JavaValue::neutral(expected);
    }
    return result;
}

}  // namespace engine
