#pragma once

#include <string>

// A body cell of the 16 x 16 table: column and row 1..16. Column c, row r holds
// code (c - 1) * 16 + (r - 1): the column is the high nibble, the row the low one.
struct CellAddress
{
    static constexpr int Size = 16;
    static constexpr int CodeCount = Size * Size;

    int col = 0;
    int row = 0;

    static CellAddress fromCode(int code) { return {code / Size + 1, code % Size + 1}; }
    static bool isBody(int col, int row) { return col >= 1 && col <= Size && row >= 1 && row <= Size; }
    bool isBody() const { return isBody(col, row); }
    int code() const { return (col - 1) * Size + (row - 1); }

    // The status-line text of a cell, e.g. "ADR [0x2A]" for column 3, row 11.
    std::string addressText() const;

    bool operator==(const CellAddress &) const = default;
};
