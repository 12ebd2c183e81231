/*
 * Builds a JNI class path and signature from a printf-like format, then finds the static method by
 * them and runs it. The constructor fixes the argument part, and invoke() adds the result type,
 * which only call() knows.
 */
#include "platform/JavaBind.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <map>

JavaBind::JavaBind(std::string_view packagePath, std::string_view className, std::string_view methodName,
                   std::string_view argumentFormat)
    : _classPath(fmt::format("{}.{}", packagePath, className)), _methodName(methodName), _signature("(") {
    std::ranges::replace(_classPath, '.', '/');
    // Each piece runs from one % up to the next, or to the end of the text. "%s%d" is cut into
    // "%s" and "%d" and gives "(Ljava/lang/String;I)"; an empty format gives "()".
    for (std::size_t start = argumentFormat.find('%'); start != std::string_view::npos;) {
        const std::size_t next = argumentFormat.find('%', start + 1);
        _signature += cFormatArgToJniFormat(argumentFormat.substr(start, next - start));
        start = next;
    }
    _signature += ')';
}

std::string_view JavaBind::cFormatArgToJniFormat(std::string_view format) {
    static const std::map<std::string_view, std::string_view> hash{
        {"%b", "Z"}, {"%d", "I"}, {"%f", "F"}, {"%c", "C"}, {"%s", "Ljava/lang/String;"}, {"void", "V"},
    };
    // The match is exact: in "%s %d" the first piece is "%s" with a space after it, which throws.
    return hash.at(format);
}

engine::JavaValue JavaBind::invoke(std::string_view resultFormat, engine::JavaArguments arguments) const {
    const std::string signature = _signature + std::string(cFormatArgToJniFormat(resultFormat));
    const engine::JavaHost::Call method = engine::javaHost().findStaticMethod({_classPath, _methodName, signature});
    engine::logDebug("JavaBind: find method [ {} \n\t\t {} {} ] {}", _classPath, signature, _methodName,
                     method ? "exist" : "not found");
    return method ? method(arguments) : engine::JavaValue();
}
