/*
 * Fills, copies and reads a matrix whose content sits in one of two forms: plain real and
 * imaginary values waiting in unmade_, or clsComplex objects in the store. hold() takes in new
 * values and leaves the store empty; made() turns them into objects the first time a slot is
 * needed, and from then on the store alone counts. parts() and values() read waiting values
 * directly while the sizes still fit them, and otherwise go through the store. Writes to a slot go
 * through made() first, so no outdated values stay waiting behind them.
 */
#include "velmora/matrix/complexobj/clsMatrixComplex.h"

#include <algorithm>

#include "velmora/matrix/complex/clsComplexMatrix.h"

namespace matrix {

namespace {

// Element (i, j) of an array read as a number, or 0 when it cannot be read (another rank, outside
// the bounds, not numeric).
double partOr0(const runtime::Array& a, int rank, int32_t i, int32_t j) {
    // The rank must match before lower(2) or a two-index offset is asked for; with rank 1 the
    // index j is ignored.
    if (a.rank() != rank) return 0.0;
    const auto inside = [&](int dim, int32_t x) { return x >= a.lower(dim) && x <= a.upper(dim); };
    if (!inside(1, i) || (rank == 2 && !inside(2, j))) return 0.0;
    // An element that cannot be converted counts as 0 on its own, so one bad entry does not stop
    // the whole fill.
    try {
        return StoreTraits<double>::from(a, rank == 1 ? a.offset(i) : a.offset(i, j));
    } catch (const runtime::Error&) {
        return 0.0;
    }
}

// A store of `rows` x `cols` (negative counts as 0) filled column by column from part(i, j).
template <class T, class Part> Store<T> storeOf(int32_t rows, int32_t cols, Part part) {
    // Negative sizes are cut to 0 before the casts below, since -1 cast to size_t would ask
    // reserve for an enormous block.
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    std::vector<T> values;
    values.reserve(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    // The row index runs fastest, so element (i, j) lands at (j - 1) * rows + (i - 1): with 2
    // rows, (1, 2) is at index 2.
    for (int32_t j = 1; j <= cols; ++j)
        for (int32_t i = 1; i <= rows; ++i) values.push_back(part(i, j));
    return Store<T>::ofValues(rows, cols, std::move(values));
}

// The values of `rows` x `cols` elements (negative counts as 0), column by column from z(i, j).
template <class Element> ComplexParts valuesOf(int32_t rows, int32_t cols, Element z) {
    ComplexParts v{{std::max(rows, 0), std::max(cols, 0)}, {}, {}};
    v.re.reserve(v.shape.count());
    v.im.reserve(v.shape.count());
    for (int32_t j = 1; j <= v.shape.cols; ++j)
        for (int32_t i = 1; i <= v.shape.rows; ++i) {
            const Cx e = z(i, j);
            v.re.push_back(e.re);
            v.im.push_back(e.im);
        }
    return v;
}

}  // namespace

std::shared_ptr<clsMatrixComplex> clsMatrixComplex::SetComplexAll(const runtime::Array& Arr, const runtime::Array& arr2,
                                                                  const OptText& S) {
    const int rank = Arr.rank();
    const int32_t lb1 = Arr.lower(1);
    const int32_t lb2 = rank == 2 ? Arr.lower(2) : 0;
    // A one-dimensional Arr becomes a single row, and bounds(rank) is then its only dimension.
    const auto rows = rank == 2 ? runtime::narrowInt32(Arr.bounds(1).count()) : 1;
    const auto cols = runtime::narrowInt32(Arr.bounds(rank).count());
    // All elements are read before hold() changes the receiver.
    hold(valuesOf(rows, cols,
                  [&](int32_t i, int32_t j) {
                      // A one-dimensional Arr is read at its own index j.
                      const int32_t ai = rank == 2 ? lb1 + i - 1 : lb1 + j - 1;
                      const int32_t aj = lb2 + j - 1;
                      // Both arrays are read at Arr's own indices, not by position: with Arr
                      // running 0 to 2 and arr2 1 to 3, the first imaginary part is 0 and arr2's
                      // element 3 is not used.
                      return Cx{partOr0(Arr, rank, ai, aj), partOr0(arr2, rank, ai, aj)};
                  }),
         S);
    return selfAs<clsMatrixComplex>();
}

std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CopyObject_C(const clsComplexMatrix& a, const OptText& S) {
    const auto partOf = [](const Store<double>& part, int32_t i, int32_t j) {
        const double* p = part.find(i, j);
        return p ? *p : 0.0;
    };
    // The shape follows a.size1 and a.size2; where a part's store has no such element, partOf
    // gives 0.
    hold(valuesOf(a.size1, a.size2,
                  [&](int32_t i, int32_t j) { return Cx{partOf(a.realPart(), i, j), partOf(a.imagPart(), i, j)}; }),
         S);
    return selfAs<clsMatrixComplex>();
}

const Store<ComplexRef>& clsMatrixComplex::made() const {
    if (unmade_) {
        const ComplexParts& v = *unmade_;
        // The objects are made in the order of the values, which is the column order the store
        // expects.
        std::vector<ComplexRef> objects;
        objects.reserve(v.re.size());
        for (size_t k = 0; k < v.re.size(); ++k) objects.push_back(clsComplex::create(v.re[k], v.im[k]));
        // Making the objects changes no content, so a const member may do it.
        auto& store = const_cast<Store<ComplexRef>&>(elements_);
        store = Store<ComplexRef>::ofValues(v.shape.rows, v.shape.cols, std::move(objects));
        // Cleared last: v refers into unmade_, and if making an object throws, the values are
        // still waiting.
        unmade_.reset();
    }
    return elements_;
}

// Both sizes are compared, not just their product: a 2 x 3 matrix rewritten as 3 x 2 still has 6
// values, but they would land at other positions. On null the callers fall back to made(). The
// pointer holds only until made() or hold() changes unmade_.
const ComplexParts* clsMatrixComplex::unmadeValues() const {
    if (!unmade_ || size1 != unmade_->shape.rows || size2 != unmade_->shape.cols) return nullptr;
    return unmade_->re.size() == unmade_->shape.count() ? &*unmade_ : nullptr;
}

void clsMatrixComplex::hold(ComplexParts v, const OptText& S) {
    replace(Store<ComplexRef>(), S);
    // The sizes come from v, not from the empty store handed to replace(); unmadeValues() needs
    // them equal to v's shape.
    size1 = v.shape.rows;
    size2 = v.shape.cols;
    unmade_ = std::move(v);
}

// Both vectors must be in column order with shape.count() entries each. The new matrix gets no
// name, and no element objects are made yet.
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::ofParts(Shape shape, std::vector<double> re, std::vector<double> im) {
    auto m = create();
    m->hold({shape, std::move(re), std::move(im)}, std::nullopt);
    return m;
}

Store<double> clsMatrixComplex::parts(double clsComplex::*part) const {
    if (const ComplexParts* v = unmadeValues())
        return Store<double>::ofValues(size1, size2, part == &clsComplex::Real ? v->re : v->im);
    const Store<ComplexRef>& store = made();
    if (size1 == store.rows() && size2 == store.cols()) {
        // Shaped as the store, as it is unless someone rewrote the sizes: the slots in their order.
        const auto& slots = store.values();
        std::vector<double> values(slots.size());
        for (size_t k = 0; k < slots.size(); ++k) values[k] = slots[k] ? (*slots[k]).*part : 0.0;
        return Store<double>::ofValues(size1, size2, std::move(values));
    }
    // The sizes no longer fit the store, so each element is looked up by its indices: a 2 x 2
    // store with size1 set to 3 gives a third row of zeros.
    return storeOf<double>(size1, size2, [&](int32_t i, int32_t j) {
        const ComplexRef* slot = store.find(i, j);
        return slot && *slot ? (**slot).*part : 0.0;
    });
}

ComplexParts clsMatrixComplex::values() const {
    if (const ComplexParts* v = unmadeValues()) return *v;
    const Store<ComplexRef>& store = made();
    if (size1 == store.rows() && size2 == store.cols()) {
        const auto& slots = store.values();
        // The vectors start as zeros, so the empty slots skipped below read as 0 + 0i.
        ComplexParts v{{size1, size2}, std::vector<double>(slots.size()), std::vector<double>(slots.size())};
        for (size_t k = 0; k < slots.size(); ++k) {
            if (!slots[k]) continue;
            v.re[k] = slots[k]->Real;
            v.im[k] = slots[k]->Image;
        }
        return v;
    }
    // The shape is taken from the stores, because parts() turns a negative size into 0.
    Store<double> re = parts(&clsComplex::Real), im = parts(&clsComplex::Image);
    return {{re.rows(), re.cols()}, std::move(re.values()), std::move(im.values())};
}

ComplexRef clsMatrixComplex::Real(int32_t i, int32_t j) const {
    const ComplexRef* slot = element(i, j);
    if (!slot) endProgram();
    // The caller gets its own object, so changing it does not reach the matrix; an empty slot
    // stays empty.
    return *slot ? (*slot)->CopyObject() : clsComplex::create();
}

// The slot is pointed at a new object, so other holders of the old one keep it unchanged, unlike
// with Set_elements_matrix.
void clsMatrixComplex::Real(int32_t i, int32_t j, const clsComplex& a) {
    ComplexRef* slot = element(i, j);
    if (!slot) endProgram();
    *slot = a.CopyObject();
}

void clsMatrixComplex::Set_elements_matrix(int32_t m, int32_t n, const clsComplex& a) {
    ComplexRef* slot = element(m, n);
    if (!slot) return;
    // An empty slot has no object to write into, so it gets a copy of its own; otherwise the
    // shared object is changed in place, and a matrix made by CopyObject sees the new value too.
    if (!*slot) {
        *slot = a.CopyObject();
        return;
    }
    (*slot)->Real = a.Real;
    (*slot)->Image = a.Image;
}

void clsMatrixComplex::Destructor() {
    // Going through made() also clears any waiting values, which would otherwise still be read.
    // Only the references are dropped; objects held elsewhere live on.
    for (ComplexRef& slot : made().values()) slot.reset();
}

}  // namespace matrix
