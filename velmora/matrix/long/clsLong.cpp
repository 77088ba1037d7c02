/*
 * Fills the 32-bit integer matrix from values of other kinds; the whole-matrix paths all end in
 * SetRealAll, and SetArray first screens its array with IsLongArray.
 */
#include "velmora/matrix/long/clsLong.h"

#include "runtime/Rounding.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

bool clsLong::IsLong(const runtime::Variant& a) const { return IsLongArray(a); }

void clsLong::SetArray(const runtime::Array& Arr, const OptText& S) {
    if (!IsLongArray(Arr)) {
        showBox(msg::IncorrectTypeOfMatrix);
        return;
    }
    SetRealAll(Arr, S);
}

void clsLong::Set_elements_matrix(int32_t m, int32_t n, double a) {
    // An index outside gives a null pointer and no write. The conversion finishes before the
    // store, so an overflow error keeps the old value; 2.5 is stored as 2.
    if (int32_t* p = element(m, n)) *p = runtime::toInt32(a);
}

void clsLong::CopyObjectDoubleToLong(const clsMatrix& a, const OptText& S) { SetRealAll(a.GetRealAll().array(), S); }

void clsLong::CopyObjectComplexRealToLong(const clsComplexMatrix& a, const OptText& S) {
    SetRealAll(a.GetRealAll().array(), S);
}

void clsLong::CopyObjectComplexImageToLong(const clsComplexMatrix& a, const OptText& S) {
    SetRealAll(a.GetImageAll().array(), S);
}

}  // namespace matrix
