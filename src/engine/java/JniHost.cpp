/*
 * Calls Java's static methods, and methods of objects that static getters answer, through JNI from
 * any thread. Each call is one Scope: it attaches the thread if needed, opens a frame for local
 * references, finds the class through the stored class loader, converts the arguments and clears
 * what Java throws. The constructor obtains that loader, on which the later lookups depend.
 * Results leave as plain C++ values, because the references die with the Scope.
 */
#include "engine/java/JniHost.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr jint kLocalReferences = 32;

// Frees the local references that are made during its life. A native thread never returns to Java, which otherwise
// would.
class LocalFrame final {
public:
    explicit LocalFrame(JNIEnv* env) : _env(env) { _env->PushLocalFrame(kLocalReferences); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() { _env->PopLocalFrame(nullptr); }

private:
    JNIEnv* _env;
};

JNIEnv* attachThisThread(JavaVM* machine) {
    struct Attachment {
        JavaVM* machine;
        ~Attachment() { machine->DetachCurrentThread(); }
    };

    void* env = nullptr;
    // Only a thread that the machine does not know is attached here, and only such a thread is
    // detached, when its thread_local dies at thread exit. As a daemon it does not hold up the
    // machine's shutdown.
    if (machine->GetEnv(&env, kJniVersion) == JNI_EDETACHED) {
        machine->AttachCurrentThreadAsDaemon(&env, nullptr);
        thread_local const Attachment attachment{machine};
    }
    return static_cast<JNIEnv*>(env);
}

// Answers whether there was one.
bool clearException(JNIEnv* env) {
    // JNI allows hardly any call while an exception is pending, so it is cleared before anything
    // else is tried.
    const bool isPending = env->ExceptionCheck();
    env->ExceptionClear();
    return isPending;
}

// JNI's own string functions speak a modified UTF-8, which garbles emoji and cannot take malformed input. So texts
// cross as bytes, and Java converts them.
jstring toJavaString(JNIEnv* env, const std::string& text) {
    const auto size = static_cast<jsize>(text.size());
    const jbyteArray bytes = env->NewByteArray(size);
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    const jclass type = env->FindClass("java/lang/String");
    const jmethodID constructor = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
    const jstring charset = env->NewStringUTF("UTF-8");
    const jobject string = env->NewObject(type, constructor, bytes, charset);
    clearException(env);
    // Several arguments may share one frame, so only the string itself is left in it.
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(bytes);
    return static_cast<jstring>(string);
}

} // namespace

// One visit to the virtual machine from the calling thread. The references it gives out last as long as it does.
class JniHost::Scope final {
public:
    struct StaticMethod {
        jclass type = nullptr;
        jmethodID id = nullptr;
    };

    explicit Scope(const JniHost& host)
        : _env(attachThisThread(host._machine)), _frame(_env), _classLoader(host._classLoader) {}

    JNIEnv* operator->() const { return _env; }

    StaticMethod findStatic(const JavaMethod& method) const {
        StaticMethod found{findClass(method.classPath)};
        if (found.type) {
            // A missing method yields null and a pending NoSuchMethodError. Callers need test only
            // id, which stays null without a class too.
            found.id = _env->GetStaticMethodID(found.type, method.name.c_str(), method.signature.c_str());
            clearException(_env);
        }
        return found;
    }

    JavaValue callStatic(const JavaMethod& method, JavaArguments arguments) const {
        const auto [type, id] = findStatic(method);
        const auto values = id ? convert(arguments) : std::nullopt;
        if (!values) {
            return {};
        }
        // The end of the signature selects the JNI call: "(I)Z" takes the boolean one,
        // "()Ljava/lang/String;" the object one, and "(I)V" falls through to the void one.
        if (method.signature.ends_with(")Z")) {
            const bool answer = _env->CallStaticBooleanMethodA(type, id, values->data());
            return hasThrown(method.name) ? JavaValue() : answer;
        }
        if (method.signature.ends_with(")Ljava/lang/String;")) {
            const auto answer = static_cast<jstring>(_env->CallStaticObjectMethodA(type, id, values->data()));
            // A null text becomes the monostate, not an empty string.
            return hasThrown(method.name) || !answer ? JavaValue() : fromJavaString(_env, answer);
        }
        _env->CallStaticVoidMethodA(type, id, values->data());
        hasThrown(method.name);
        return {};
    }

    // Nothing when one of them cannot be made.
    std::optional<std::vector<jvalue>> convert(JavaArguments arguments) const {
        std::vector<jvalue> values;
        for (const JavaValue& argument : arguments) {
            // The alternative held picks the overload of make. An empty optional means failure and
            // stops the call, unlike a null reference, which is a valid argument.
            const std::optional<jvalue> value = std::visit([this](const auto& held) { return make(held); }, argument);
            if (!value) {
                return std::nullopt;
            }
            values.push_back(*value);
        }
        return values;
    }

    bool hasThrown(const std::string& what) const {
        if (!clearException(_env)) {
            return false;
        }
        log("Java: {} threw an exception", what);
        return true;
    }

private:
    jclass findClass(std::string name) const {
        // loadClass wants dots: "java/lang/String" becomes "java.lang.String". FindClass would not
        // do here, since on a thread attached from native code it searches the system loader,
        // which does not know the application's classes.
        std::ranges::replace(name, '/', '.');
        const jmethodID loadClass =
            _env->GetMethodID(_env->GetObjectClass(_classLoader), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        const jobject type = _env->CallObjectMethod(_classLoader, loadClass, toJavaString(_env, name));
        return clearException(_env) ? nullptr : static_cast<jclass>(type);
    }

    using Made = std::optional<jvalue>;
    static Made make(std::monostate) { return jvalue{.l = nullptr}; }
    static Made make(bool value) { return jvalue{.z = value}; }
    static Made make(int value) { return jvalue{.i = value}; }
    static Made make(float value) { return jvalue{.f = value}; }
    // Java's char is unsigned and 16 bits wide. Where char is signed, the byte 0xE9 would
    // otherwise widen to 0xFFE9; this way it stays 0x00E9.
    static Made make(char value) { return jvalue{.c = static_cast<unsigned char>(value)}; }
    Made make(const std::string& text) const { return jvalue{.l = toJavaString(_env, text)}; }
    Made make(const JavaObjectFromText& object) const {
        const jclass type = findClass(object.classPath);
        const jmethodID constructor = type ? _env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V") : nullptr;
        const jobject made =
            constructor ? _env->NewObject(type, constructor, toJavaString(_env, object.text)) : nullptr;
        // A missing class was cleared in findClass and shows only as null; the exception of a
        // missing or throwing constructor is still pending here.
        return hasThrown(object.classPath) || !made ? Made() : jvalue{.l = made};
    }

    // Must stay before _frame, which is built from it.
    JNIEnv* _env;
    LocalFrame _frame;
    jobject _classLoader;
};

JniHost::JniHost(JavaVM* machine) : _machine(machine) {
    // This Scope copies _classLoader before it is set below, so only JNI's own FindClass may be
    // used here.
    const Scope java(*this);
    const jclass threadType = java->FindClass("java/lang/Thread");
    const jobject thread = java->CallStaticObjectMethod(
        threadType, java->GetStaticMethodID(threadType, "currentThread", "()Ljava/lang/Thread;"));
    java.hasThrown("currentThread");
    // The loader is that of the constructing thread, so the host must be made on one whose context
    // loader knows the application's classes.
    const jobject loader = java->CallObjectMethod(
        thread, java->GetMethodID(threadType, "getContextClassLoader", "()Ljava/lang/ClassLoader;"));
    java.hasThrown("getContextClassLoader");
    // The local reference ends with this Scope and is bound to this thread; a global one is
    // neither.
    _classLoader = java->NewGlobalRef(loader);
}

JniHost::~JniHost() {
    attachThisThread(_machine)->DeleteGlobalRef(_classLoader);
}

JavaHost::Call JniHost::findStaticMethod(const JavaMethod& method) {
    if (!Scope(*this).findStatic(method).id) {
        return {};
    }
    // The call finds its class anew, so that it holds no reference and may be made on any thread.
    return [this, method](JavaArguments arguments) { return Scope(*this).callStatic(method, arguments); };
}

void JniHost::callOnInstance(const JavaMethod& getter, const std::string& name, const std::string& signature,
                             JavaArguments arguments) {
    const Scope java(*this);
    const auto [type, getterId] = java.findStatic(getter);
    const jobject instance = getterId ? java->CallStaticObjectMethod(type, getterId) : nullptr;
    if (java.hasThrown(getter.name) || !instance) {
        return;
    }
    // Looked up on the object's own class, so the type that the getter declares does not matter.
    const jmethodID id = java->GetMethodID(java->GetObjectClass(instance), name.c_str(), signature.c_str());
    if (java.hasThrown(name)) {
        return;
    }
    if (const auto values = java.convert(arguments)) {
        java->CallVoidMethodA(instance, id, values->data());
        java.hasThrown(name);
    }
}

std::string fromJavaString(JNIEnv* env, jstring string) {
    if (!string) {
        return {};
    }
    const LocalFrame frame(env);
    const jmethodID getBytes = env->GetMethodID(env->GetObjectClass(string), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(string, getBytes, env->NewStringUTF("UTF-8")));
    if (clearException(env)) {
        return {};
    }
    // Sized by the byte array, not by the string's length: "é" is one Java char but two bytes.
    std::string text(env->GetArrayLength(bytes), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    return text;
}

} // namespace engine
