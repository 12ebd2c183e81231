#pragma once

namespace engine {

// The numbers are part of the data format. Function keys, digits and letters run on from their first member.
enum class KeyCode {
    None = 0,
    Escape = 6,
    Back = Escape,
    Backspace = 7,
    Tab = 8,
    Return = 10,
    LeftShift = 12,
    RightShift = 13,
    LeftCtrl = 14,
    RightCtrl = 15,
    LeftAlt = 16,
    RightAlt = 17,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    // clang-format off
    F1 = 47, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space = 59,
    Minus = 73,
    Digit0 = 76, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Equal = 89,
    Grave = 123,
    A = 124, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
    Tilde = 153,
    Enter = 164,
};

} // namespace engine
