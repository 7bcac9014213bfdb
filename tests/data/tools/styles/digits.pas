unit Digits;

interface

type
  TSegment = (segA, segB, segC, segD, segE, segF, segG);

const
  { '0' to '9' at their ASCII codes; bit 0 = a ... bit 6 = g }
  DigitFont: array[$30..$39] of Byte = (
    $3F, $06, $5B, $4F, $66,   (* 0 1 2 3 4 *)
    $6D, $7D, $07, $7F, $6F    (* 5 6 7 8 9 *)
  );

implementation

end.
