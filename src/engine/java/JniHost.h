#pragma once

#include "engine/java/JavaHost.h"

#include <jni.h>

namespace engine {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Reaches a real virtual machine, from any thread: one that Java does not know is attached until it ends. A Java
// exception is logged and cleared, and no call leaves a reference behind.
class JniHost final : public JavaHost {
public:
    // Make it on the Java thread that loads the library. That thread's class loader knows the application's classes,
    // which the one of a native thread may not.
    explicit JniHost(JavaVM* machine);
    ~JniHost() override;

    Call findStaticMethod(const JavaMethod& method) override;
    void callOnInstance(const JavaMethod& getter, const std::string& name, const std::string& signature,
                        JavaArguments arguments) override;

private:
    class Scope;

    JavaVM* _machine;
    jobject _classLoader = nullptr;
};

// As UTF-8. Null gives the empty text.
std::string fromJavaString(JNIEnv* env, jstring string);

} // namespace engine
