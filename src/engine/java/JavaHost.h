#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <variant>

namespace engine {

// An argument that Java builds, by the class's constructor that takes one string.
struct JavaObjectFromText {
    std::string classPath;
    std::string text;
};

// An argument or a result. Texts are UTF-8; the monostate stands for void, for null and for a call that threw.
using JavaValue = std::variant<std::monostate, bool, int, float, char, std::string, JavaObjectFromText>;
using JavaArguments = std::span<const JavaValue>;

// In JNI's notation: {"com/lumora/flurry/Flurry", "logEvent", "(Ljava/lang/String;)V"}.
struct JavaMethod {
    std::string classPath;
    std::string name;
    std::string signature;
};

// Whatever plays the application's Java part: a virtual machine (JniHost), or a stand-in for one. This base is the
// host that has no classes at all.
class JavaHost {
public:
    // The arguments must fit the method's signature. Results can be void, boolean or a string.
    using Call = std::function<JavaValue(JavaArguments)>;

    virtual ~JavaHost() = default;

    // Empty when there is no such method. The call is good for as long as the host is.
    virtual Call findStaticMethod(const JavaMethod& /*method*/) { return {}; }

    // Calls a void method of the object that a static getter answers. Does nothing when either method is missing or
    // the object is null.
    virtual void callOnInstance(const JavaMethod& /*getter*/, const std::string& /*name*/,
                                const std::string& /*signature*/, JavaArguments /*arguments*/) {}
};

JavaHost& javaHost();
// Call it before the game starts. The host must not be null.
void setJavaHost(std::unique_ptr<JavaHost> host);

} // namespace engine
