// Digits for a two-wire 4-digit display module.
// Segment bits: bit 0 = A ... bit 6 = G, bit 7 = colon.
#pragma once
#include <stdint.h>

enum { SEG_A = 0x01, SEG_B = 0x02, SEG_C = 0x04, SEG_D = 0x08 };

struct DisplayPins {
    uint8_t clk;
    uint8_t dio;
} pins = { 2, 3 };

static const uint8_t digitToSegment[] = {
 // XGFEDCBA
  0b00111111,    // 0
  0b00000110,    // 1
  0b01011011,    // 2
  0b01001111,    // 3
  0b01100110,    // 4
  0b01101101,    // 5
  0b01111101,    // 6
  0b00000111,    // 7
  0b01111111,    // 8
  0b01101111,    // 9
  0b01110111,    // A
  0b01111100,    // b
  0b00111001,    // C
  0b01011110,    // d
  0b01111001,    // E
  0b01110001     // F
  };
