; Seven-segment codes for port P1 (common cathode).
; P1.0 = a ... P1.6 = g, P1.7 = decimal point.
        ORG     0300H
SEGTAB: DB      3FH, 06H, 5BH, 4FH, 66H         ; 0-4
        DB      6DH, 7DH, 07H, 7FH, 6FH         ; 5-9
; the same digits with the decimal point lit
DOTTAB: DB      0BFH, 86H, 0DBH, 0CFH, 0E6H
        DB      0EDH, 0FDH, 87H, 0FFH, 0EFH
        END
