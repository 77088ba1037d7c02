#pragma once
// How the real matrix's signal members read their receiver as one vector of samples.
#include <span>

#include "velmora/matrix/core/Store.h"

namespace matrix {

// x(1..N) as a span from 0: the row of a one-row store, else its first column.
inline std::span<const double> rowOrFirstColumn(const Store<double>& s) {
    if (s.rows() == 1) return s.values();
    return std::span<const double>(s.values()).first(s.rows() > 0 && s.cols() > 0 ? static_cast<size_t>(s.rows()) : 0);
}

// The samples of a row or a column; empty for any other shape.
inline std::span<const double> vectorOnly(const Store<double>& s) {
    if (s.rows() == 1 || s.cols() == 1) return s.values();
    return {};
}

}  // namespace matrix
