/* digits */
const unsigned char t[] = { 0x3F, 006, 91, /* x */ 0b1001111 };
