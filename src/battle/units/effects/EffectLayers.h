#pragma once

// The z orders of shot effects among a battle's objects, where a unit on the ground has minus its y.
namespace effectLayer {

inline constexpr int kGround = -9999;
inline constexpr int kAboveWalkers = 999;
inline constexpr int kAboveAll = 9999;

} // namespace effectLayer
