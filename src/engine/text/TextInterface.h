#pragma once

#include <string>

namespace engine {

// Anything that shows a text. Code that only needs to read or set it casts a node to this.
class TextInterface {
public:
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;

protected:
    ~TextInterface() = default;
};

} // namespace engine
