{ digits }
const t : array [0..3] of byte = ($3F, (* six *) $06, 91, %1001111);
