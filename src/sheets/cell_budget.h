// CellBudget: what is left of the cells and text bytes one file may make us
// hold (kMaxCells, kMaxTextBytes). One budget serves a whole file: readers
// spend on every typed cell, the conversion to texts on every text and row.
// Not thread-safe; one reading owns it.
#pragma once

#include <cstddef>

#include "sheets/read_limits.h"

namespace corvane::sheets {

class CellBudget {
 public:
  CellBudget() = default;
  CellBudget(std::size_t cells, std::size_t text_bytes) : cells_left_(cells), bytes_left_(text_bytes) {}

  // Takes `cells` cells and `bytes` text bytes from the budget. Answers false,
  // and takes nothing, when either would run out.
  [[nodiscard]] bool spend(std::size_t cells, std::size_t bytes) {
    if (cells > cells_left_ || bytes > bytes_left_) return false;
    cells_left_ -= cells;
    bytes_left_ -= bytes;
    return true;
  }

 private:
  std::size_t cells_left_ = kMaxCells;
  std::size_t bytes_left_ = kMaxTextBytes;
};

}  // namespace corvane::sheets
