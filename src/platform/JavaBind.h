#pragma once

#include "engine/java/JavaHost.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

// The application's own Java package, and its activity class.
inline constexpr std::string_view kApplicationPackage = "com.lumora.tinwall";
inline constexpr std::string_view kActivityClass = "TinwallActivity";

// Calls one static method of the application's Java part. Every call looks the method up and logs the look-up; one
// that is not there gives false or the empty text.
class JavaBind final {
public:
    // The format lists the argument types back to back, as in "%s%d": %b, %d, %f, %c and %s.
    JavaBind(std::string_view packagePath, std::string_view className, std::string_view methodName,
             std::string_view argumentFormat = {});

    // Result is void, bool or std::string.
    template <class Result = void, class... Args>
    Result call(const Args&... arguments) const {
        const std::array<engine::JavaValue, sizeof...(Args)> values{engine::JavaValue(arguments)...};
        if constexpr (std::is_void_v<Result>) {
            invoke("void", values);
        } else {
            const engine::JavaValue answer = invoke(std::is_same_v<Result, bool> ? "%b" : "%s", values);
            const Result* result = std::get_if<Result>(&answer);
            return result ? *result : Result();
        }
    }

    // Throws std::out_of_range for what is neither an argument format nor "void".
    static std::string_view cFormatArgToJniFormat(std::string_view format);

private:
    engine::JavaValue invoke(std::string_view resultFormat, engine::JavaArguments arguments) const;

    std::string _classPath;
    std::string _methodName;
    std::string _signature; // without the result
};
