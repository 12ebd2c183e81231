#pragma once

// How a property's new value is combined with the one it has.
class Modifier final {
public:
    enum class Operator { Set, Add, Sub, Mul, Div };
    using enum Operator;

    constexpr Modifier(Operator operation = Set) : _operator(operation) {}

    constexpr Operator getOperator() const { return _operator; }
    constexpr bool operator==(const Modifier&) const = default;

    // Whole numbers are truncated. A division by 0 leaves the old value.
    template <class T>
    constexpr T operator()(T oldValue, double value) const {
        const auto old = static_cast<double>(oldValue);
        switch (_operator) {
        case Add: return static_cast<T>(old + value);
        case Sub: return static_cast<T>(old - value);
        case Mul: return static_cast<T>(old * value);
        case Div: return value != 0 ? static_cast<T>(old / value) : oldValue;
        case Set: break;
        }
        return static_cast<T>(value);
    }

private:
    Operator _operator;
};
