/*
 * Moves the selection to a body cell and reports its address text.
 */
#include "Selection.h"

void Selection::SimpleSet(int col, int row)
{
    if (!CellAddress::isBody(col, row))
        return;
    m_cell = {col, row};
    // The callback is optional; an empty one is skipped.
    if (m_showAddress)
        m_showAddress(m_cell.addressText());
}
