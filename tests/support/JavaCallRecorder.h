// Fake static methods of the app's Java half on the engine's Java-call seam: each offered
// method records the calls it receives (method, signature, arguments) and gives a chosen
// answer. Takes its methods away again when it ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/JavaValue.h"

namespace testing_support {

class JavaCallRecorder {
  public:
    struct Call {
        std::string method;
        std::string signature;
        std::vector<engine::JavaValue> args;
    };

    explicit JavaCallRecorder(std::string classPath);
    ~JavaCallRecorder();
    JavaCallRecorder(const JavaCallRecorder&) = delete;
    JavaCallRecorder& operator=(const JavaCallRecorder&) = delete;

    // `answer` must have the signature's result type (JavaValue() for void).
    void offer(const std::string& method, const std::string& signature,
               engine::JavaValue answer = engine::JavaValue());

    const std::vector<Call>& calls() const { return _calls; }
    void clear() { _calls.clear(); }

    // `String "abc"`, `long -5`, `boolean true`...: arguments compared as text, type included.
    static std::string describe(const engine::JavaValue& value);
    static std::vector<std::string> describe(const std::vector<engine::JavaValue>& values);

  private:
    std::string _classPath;
    std::vector<std::pair<std::string, std::string>> _offered;
    std::vector<Call> _calls;
};

}  // namespace testing_support
