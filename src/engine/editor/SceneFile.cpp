/*
 * Loads a scene's XML and turns attribute texts into typed values. The conversions share one way
 * of failing: they reject the attribute, which clears the sound flag for good, and return a value
 * of the expected shape, so callers need no checks of their own until the end.
 */
#include "engine/editor/SceneFile.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Empty unless the whole text is numbers with commas between them.
std::vector<float> parseNumbers(std::string_view text) {
    std::vector<float> numbers;
    while (const std::optional<float> number = consumeFloat(text)) {
        numbers.push_back(*number);
        if (text.empty())
            return numbers;
        // Anything but a comma after a number spoils the whole list: "1, 2x" gives no numbers, not
        // one.
        if (!text.starts_with(','))
            break;
        text.remove_prefix(1);
    }
    return {};
}

} // namespace

SceneFile::SceneFile(std::string path) : _path(std::move(path)) {
    const std::optional<std::string> text = files().read(_path);
    if (!text) {
        // Set directly and not through fail, which would report an unreadable file as malformed.
        // Later faults are then only logged.
        _isSound = false;
    } else if (const pugi::xml_parse_result parsed = _document.load_buffer(text->data(), text->size()); !parsed) {
        // pugixml keeps what it parsed before an error, so the partial tree is dropped and getRoot
        // finds nothing.
        _document.reset();
        fail(fmt::format("{} at byte {}", parsed.description(), parsed.offset));
    } else if (!getRoot()) {
        fail("its root is not <scene>");
    }
}

// A scene that cannot be built is skipped in the game, as a missing one is; tests hear of its first fault.
void SceneFile::fail(std::string_view fault) {
    log("Scene {} is malformed: {}", _path, fault);
    // The exchange lets only the first fault through to the report; the log above gets them all.
    if (std::exchange(_isSound, false))
        reportMissing(Missing::File, fmt::format("{} (malformed: {})", _path, fault));
}

void SceneFile::reject(pugi::xml_attribute attribute) {
    fail(fmt::format("cannot read {}=\"{}\"", attribute.name(), attribute.value()));
}

float SceneFile::toNumber(pugi::xml_attribute attribute) {
    return toNumbers(attribute, 1).front();
}

bool SceneFile::toBool(pugi::xml_attribute attribute) {
    return toChoice(attribute, {"false", "true"}) == 1;
}

Vec2 SceneFile::toPair(pugi::xml_attribute attribute) {
    const bool hasComma = std::string_view(attribute.value()).find(',') != std::string_view::npos;
    // With one number, front and back are the same element, which makes "3" into 3, 3. "1, 2, 3"
    // has a comma but not two numbers, so it is rejected.
    const std::vector<float> numbers = toNumbers(attribute, hasComma ? 2 : 1);
    return {numbers.front(), numbers.back()};
}

std::vector<float> SceneFile::toNumbers(pugi::xml_attribute attribute, std::size_t count) {
    std::vector<float> numbers = parseNumbers(attribute.value());
    if (numbers.size() != count) {
        reject(attribute);
        // Callers index the result without looking at its size, so it has `count` elements even
        // after a fault.
        numbers.assign(count, 0);
    }
    return numbers;
}

Color4B SceneFile::toColor(pugi::xml_attribute attribute) {
    const std::string_view text = attribute.value();
    const std::optional<Color4B> color = text.starts_with('#') ? parseHexColor(text.substr(1)) : std::nullopt;
    if (!color)
        reject(attribute);
    return color.value_or(Color4B());
}

Measure SceneFile::toMeasure(pugi::xml_attribute attribute) {
    const std::optional<Measure> measure = Measure::parse(attribute.value());
    if (!measure)
        reject(attribute);
    return measure.value_or(Measure());
}

int SceneFile::toChoice(pugi::xml_attribute attribute, std::initializer_list<std::string_view> choices) {
    const auto found = std::ranges::find(choices, std::string_view(attribute.value()));
    if (found != choices.end())
        return static_cast<int>(found - choices.begin());
    // Index 0 stands in for an unknown word, so a rejected toBool gives false.
    reject(attribute);
    return 0;
}

} // namespace engine
