// Common-anode display on PORTB: a 0 bit lights its segment.
#include <avr/io.h>
        .section .progmem.data,"a",@progbits
        .global hex_segments
hex_segments:                   # codes 0x0 to 0xF
        .db 0xC0, 0xF9, 0xA4, 0xB0      ; 0 1 2 3
        .db 0x99, 0x92, 0x82, 0xF8      ; 4 5 6 7
        .db 0x80, 0x90, 0x88, 0x83      ; 8 9 A b
        .db 0xC6, 0xA1, 0x86, 0x8E      ; C d E F
