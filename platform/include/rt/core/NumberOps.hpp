#pragma once
// Number conversions of the runtime, in one place so that game code never uses
// std::round, bare casts of NaN or integer % on Numbers.
#include <cstdint>

namespace rt::num {

// Halves round up: floor(x + 0.5). -2.5 rounds to -2.
double round(double x);
// int(x): truncates toward zero and wraps to 32 bits; NaN and +-Infinity give 0.
int32_t toInt32(double x);
// uint(x): the same wrapped to an unsigned 32-bit value.
uint32_t toUint32(double x);
// x % y on Numbers: keeps the dividend's sign (fmod).
double mod(double x, double y);
// A NaN value, for Number fields that start undefined.
double nan();
bool isNaN(double x);
bool isFinite(double x);

}  // namespace rt::num
