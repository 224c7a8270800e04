// Static calls into the app's Java half: one helper per JNI signature the game uses. Each looks
// the static method up by class path, method name and its fixed signature through the engine's
// JNI helper; a method that cannot be found is not called and the helper gives false, 0 or 0.0.
#pragma once

namespace VESPER {

// The Java class that receives every static call of the game.
inline constexpr const char* kJavaClassPath = "com/quillmoor/vesper/Vesper";

// Every member takes the Java method name first and the class path second, then the Java
// method's arguments in order. Texts are NUL-terminated UTF-8; a null text goes across as "".
// A native long goes across as a Java long with its sign; bool as boolean; int and unsigned
// int as a Java int with the same 32 bits; float as float.
class VESPER_HELPER_JNI {
public:
    // "(Ljava/lang/String;)I"
    static int jniCommonIntCall(const char* method, const char* classPath, const char* text);
    // "(Ljava/lang/String;Z)I"
    static int jniCommonIntCall(const char* method, const char* classPath, const char* text,
                                bool flag);

    // "(Ljava/lang/String;Ljava/lang/String;)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text1,
                                  const char* text2);
    // "(Ljava/lang/String;)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text);
    // "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;
    //   Ljava/lang/String;)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text1,
                                  const char* text2, const char* text3, const char* text4,
                                  const char* text5);
    // "(Ljava/lang/String;Z)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text,
                                  bool flag);
    // "(Ljava/lang/String;J)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text,
                                  long value);
    // "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text1,
                                  const char* text2, const char* text3, long value);
    // "(Ljava/lang/String;I)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text,
                                  int value);
    // "(Ljava/lang/String;F)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* text,
                                  float value);
    // "(Z)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, bool flag);
    // "(I)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, int value);
    // "()V"
    static void jniCommonVoidCall(const char* method, const char* classPath);
    // "(I)V", the same 32 bits as a Java int
    static void jniCommonVoidCall(const char* method, const char* classPath, unsigned int value);
    // "(F)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, float value);

    // "()F"
    static float jniCommonFloatCall(const char* method, const char* classPath);

    // "()Z"
    static bool jniCommonBoolCall(const char* method, const char* classPath);
    // "(I)Z", the same 32 bits as a Java int
    static bool jniCommonBoolCall(const char* method, const char* classPath, unsigned int value);
};

}  // namespace VESPER
