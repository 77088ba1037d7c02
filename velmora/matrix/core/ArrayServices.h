#pragma once
// Module routines every class of the library calls: the tests that classify a value as an array of
// numbers, of whole numbers or of complex numbers, or as a complex number; the copy of any library
// object or value; the size of an array; and the tests for non-zero elements.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/Array.h"
#include "runtime/Variant.h"

namespace matrix {

class clsLong;
class clsMatrix;

// An array whose second dimension holds at least one index. Never shows a message.
bool IsTwoDimensional(const runtime::Variant& x);

// An array every element of which is numeric (a number, empty, or a text that reads completely as a
// decimal number), whatever the array's element type.
bool IsRealArray(const runtime::Variant& x);
bool IsRealArray(const runtime::Array& a);

// An array every element of which is numeric and whole (the value minus its floor is 0).
bool IsLongArray(const runtime::Variant& x);
bool IsLongArray(const runtime::Array& a);

// An array every element of which is a complex number: a clsComplex with the empty tag, or a value
// that is not an object and that IsComplexNumber accepts. Other objects fail without a message.
bool IsComplexArray(const runtime::Variant& x);
bool IsComplexArray(const runtime::Array& a);

// A complex-number object, a numeric value, or a text written as a complex number ("3+4i", "-2.5i",
// "i", " 3 - 4.5i "). An object that is not a clsComplex with the empty tag shows "Incorrect type
// of object." and is refused.
bool IsComplexNumber(const runtime::Variant& x);

// The value of a text that IsComplexNumber accepts, as (real part, imaginary part); nothing for any
// other text.
std::optional<std::pair<double, double>> parseComplexText(std::string_view text);

// A copy of any value: a library object is copied by its own class (the complex number, the real,
// integer, complex, complex-object and text matrices by CopyObject without a name; the variant
// matrix is its own copy); an object whose tag does not belong to its class, or any other object,
// gives empty; any other value is copied as it is.
runtime::Variant CopyObjectAny(const runtime::Variant& x);

// (rows, columns) of an array, a rank-1 array of n elements counting as 1 x n.
std::pair<int64_t, int64_t> shapeOfArray(const runtime::Array& a);

// A new 1 x 2 clsLong [rows, columns] (a rank-1 array of n elements counts as 1 x n); for a value
// that is not an array the box "Error using  GetSizeOfArray . Type of Parrametr must be array." and
// no object.
std::shared_ptr<clsLong> GetSizeOfArray(const runtime::Variant& x);
std::shared_ptr<clsLong> GetSizeOfArray(const runtime::Array& a);

// The larger of size1 and size2.
int32_t LengthOfMatrix(const clsMatrix& m);

// 1 when the value, or any element of an array, is not equal to 0; else 0. A value that is not
// numeric counts as not equal to 0.
int32_t AnyNonZero(const runtime::Variant& x);

// Flags (1 or 0, indices from 1) telling whether a group of elements holds a non-zero:
// rank 2, dimention missing: one per column (rank 1); rank 2, dimention given: one per row (m x 1);
// rank 1, dimention missing: one for the whole array; rank 1, dimention 1: one per element;
// rank 1, any other dimention: an array without elements.
runtime::Array AnyAlongDimension(const runtime::Array& arr, const runtime::Variant& dimention = runtime::Variant::missing());

}  // namespace matrix
