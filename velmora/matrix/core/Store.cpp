/*
 * Reads one array element as a double, a 32-bit integer or a text, straight from typed storage
 * where the types match and otherwise, save between Long and Double, through a Variant.
 */
#include "velmora/matrix/core/Store.h"

namespace matrix {

using runtime::ElemType;

double StoreTraits<double>::from(const runtime::Array& a, size_t k) {
    switch (a.elemType()) {
    case ElemType::Double: return a.data<double>()[k];
    case ElemType::Long: return a.data<int32_t>()[k];
    default: return a.getAt(k).toDouble();
    }
}

int32_t StoreTraits<int32_t>::from(const runtime::Array& a, size_t k) {
    switch (a.elemType()) {
    case ElemType::Long: return a.data<int32_t>()[k];
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    case ElemType::Double: return runtime::toInt32(a.data<double>()[k]);
    default: return a.getAt(k).toLong();
    }
}

std::string StoreTraits<std::string>::from(const runtime::Array& a, size_t k) {
    if (a.elemType() == ElemType::String) return a.data<std::string>()[k];
    return a.getAt(k).toText();
}

}  // namespace matrix
