/*
 * Builds a cell's status text; col and row must be 1..16.
 */
#include "CellAddress.h"

std::string CellAddress::addressText() const
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    return std::string("ADR [0x") + Hex[col - 1] + Hex[row - 1] + "]";
}
