#pragma once

#include "CellAddress.h"

#include <functional>
#include <string>
#include <utility>

// The selected body cell: none until the first selection, then always a body cell.
class Selection
{
public:
    using AddressShown = std::function<void(const std::string &)>;

    explicit Selection(AddressShown showAddress = {}) : m_showAddress(std::move(showAddress)) {}

    // Selects a body cell and shows its address; anything else is ignored.
    void SimpleSet(int col, int row);

    bool hasCell() const { return m_cell.isBody(); }
    CellAddress cell() const { return m_cell; }
    int SelCol() const { return m_cell.col; }
    int SelRow() const { return m_cell.row; }

private:
    AddressShown m_showAddress;
    CellAddress m_cell;
};
