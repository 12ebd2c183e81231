#pragma once

// How a property's new value is combined with the one it has.
class Modifier final {
public:
    enum class Operator { Set, Add, Sub, Mul, Div };
    static constexpr Operator Set = Operator::Set;
    static constexpr Operator Add = Operator::Add;
    static constexpr Operator Sub = Operator::Sub;
    static constexpr Operator Mul = Operator::Mul;
    static constexpr Operator Div = Operator::Div;

    constexpr Modifier(Operator operation = Set) : _operator(operation) {}

    constexpr Operator getOperator() const { return _operator; }
    constexpr bool operator==(const Modifier&) const = default;

    // Whole numbers are truncated. A division by 0 leaves the old value.
    template <class T>
    constexpr T operator()(T oldValue, double value) const {
        const auto old = static_cast<double>(oldValue);
        switch (_operator) {
        case Operator::Add: return static_cast<T>(old + value);
        case Operator::Sub: return static_cast<T>(old - value);
        case Operator::Mul: return static_cast<T>(old * value);
        case Operator::Div: return value != 0 ? static_cast<T>(old / value) : oldValue;
        case Operator::Set: break;
        }
        return static_cast<T>(value);
    }

private:
    Operator _operator;
};
