table:
	db 0x3F, $06, 5Bh, 01001111B, 102 ; five
