/*
 * Prepares arguments of the kind selectByVector takes: an index matrix becomes a plain list, a
 * dimension argument the choice between columns and rows.
 */
#include "velmora/matrix/core/VectorSelection.h"

#include "velmora/matrix/long/clsLong.h"

namespace matrix {

std::optional<std::vector<int32_t>> indexList(const clsLong* b) {
    if (!b) {
        showBox("The first parametr must be object- (clsLong)");
        return std::nullopt;
    }
    if (b->TypeOfMatrix != "L" || !b->elements().filled()) {
        showBox("Subscript indices must be integer values.");
        return std::nullopt;
    }
    return b->elements().values();  // column order is the store's own
}

bool selectsColumns(const runtime::Variant& dimention) {
    if (dimention.isMissing()) return true;
    return dimention.isNumeric() && dimention.toDouble() == 1.0;
}

}  // namespace matrix
