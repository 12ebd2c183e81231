#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/editor/Measure.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An editor scene file while it is being read. Readers tell it of faults and carry on with harmless values; it logs
// each, and whoever opened the file throws the result away at the end.
class SceneFile final {
public:
    explicit SceneFile(std::string path);

    const std::string& getPath() const { return _path; }
    // Empty when the file could not be read.
    pugi::xml_node getRoot() const { return _document.child("scene"); }

    bool isSound() const { return _isSound; }
    void fail(std::string_view fault);

    // Each of these fails the file when the attribute does not hold what it should.
    float toNumber(pugi::xml_attribute attribute);
    bool toBool(pugi::xml_attribute attribute);
    // "3, 4", or "3" for "3, 3".
    Vec2 toPair(pugi::xml_attribute attribute);
    std::vector<float> toNumbers(pugi::xml_attribute attribute, std::size_t count);
    // "#rrggbb" or "#rrggbbaa".
    Color4B toColor(pugi::xml_attribute attribute);
    Measure toMeasure(pugi::xml_attribute attribute);
    // The index of the attribute's value among `choices`.
    int toChoice(pugi::xml_attribute attribute, std::initializer_list<std::string_view> choices);
    void reject(pugi::xml_attribute attribute);

private:
    std::string _path;
    pugi::xml_document _document;
    bool _isSound = true;
};

} // namespace engine
