// The bit patterns of the solvers' built-in real constants. Included by the
// test suites of both torsion builds. Each expected pattern is derived by hand
// from the stated value, not from the code's literal: a 32-bit real is
// 2**e (1 + f / 2**23) with the fraction f rounded to nearest, stored as
// (e + 127) << 23 | f; a 64-bit real the same with 52 fraction bits and 1023.
#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "band/band.h"
#include "frame/angles.h"
#include "torsion/assemble.h"
#include "torsion/stress.h"
#include "torsion/tri_coef.h"

namespace torsion::testing {

struct BuiltinConstant {
  std::string name;
  std::uint64_t bits;      // bit pattern in the program
  std::uint64_t expected;  // derived below
};

inline std::uint64_t bits_of(float v) { return std::bit_cast<std::uint32_t>(v); }
inline std::uint64_t bits_of(double v) { return std::bit_cast<std::uint64_t>(v); }

inline const BuiltinConstant kBuiltinConstants[] = {
    // Given as 0x452E8872 = 2792.52783203125. (The real nearest to 2792.528
    // would be 2**11 (1 + 3049586.688 / 2**23) -> f = 3049587, 0x452E8873.)
    {"load constant 2 G theta", bits_of(kLoadConstant), 0x452E8872},
    // Nearest to pi: pi / 2 = 1.5707963268 -> f = round(0.5707963268 2**23) =
    // round(4788186.63) = 4788187 = 0x490FDB, e = 1: 0x40490FDB; the stated
    // 3.1415925 is one unit below it.
    {"pi of the torsion constant", bits_of(torsion::kPi), 0x40490FDA},
    {"pi of the frame's degrees", bits_of(frame::kPi), 0x40490FDA},
    // 1.8 = 2**0 (1 + 0.8): f = round(6710886.4) = 0x666666, e = 0.
    {"TINERT numerator 1.8", bits_of(kTinertFactors.numerator), 0x3FE66666},
    // 8.0 = 2**3: f = 0, e = 3.
    {"TINERT divisor 8.0", bits_of(kTinertFactors.divisor), 0x41000000},
    // 1.0E-8 = 2**-27 x 1.34217728: f = round(2870391.068) = 0x2BCC77, e = -27.
    {"TINERT scale 1.0E-8", bits_of(kTinertFactors.scale), 0x322BCC77},
    // 10000 = 2**13 x 1.220703125: f = 1851392 = 0x1C4000 exactly, e = 13.
    {"contour factor 10000.0", bits_of(kContourFactor), 0x461C4000},
    // 0.001 = 2**-10 x 1.024: f = round(201326.592) = 0x03126F, e = -10.
    {"millimetres to metres 0.001", bits_of(kMillimetre), 0x3A83126F},
    // 1.0E-6 = 2**-20 x 1.048576: f = round(407485.022) = 0x0637BD, e = -20.
    {"mega factor 1.0E-6", bits_of(kMega), 0x358637BD},
    // A 64-bit real: 1.0E-8 = 2**-27 x 1.34217728: f = round(0.34217728 2**52)
    // = round(1541029470702649.8) = 0x5798EE2308C3A, e = -27.
    {"BAND_SOLVE tolerance factor 1.0E-8", bits_of(band::kPivotTolerance), 0x3E45798EE2308C3A},
};

TEST(BuiltinConstants, every_real_constant_has_its_stated_bit_pattern) {
  for (const BuiltinConstant& c : kBuiltinConstants)
    EXPECT_EQ(c.bits, c.expected) << c.name << std::hex << ": 0x" << c.bits << " instead of 0x" << c.expected;
}

}  // namespace torsion::testing
