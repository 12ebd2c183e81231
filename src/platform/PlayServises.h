#pragma once

// PENDING: the game services' sign-in.
namespace PlayServises {

inline void init(bool) {}

} // namespace PlayServises
