/*
 * Decides how an operand supplies a value for each element of a receiver, then delivers those
 * values by storage offset. The classification runs once and leaves one of three forms: a single
 * number, real and imaginary vectors parallel to the receiver, or an array. Reading then depends
 * only on that form. Arrays alone can lack an element, so the same index translation serves both
 * the reading and the advance check that the array covers the whole receiver.
 */
#include "velmora/matrix/core/ElementOperand.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Variant;

Cx complexValueOf(const Variant& v) {
    if (v.isObject()) {
        const ComplexRef z = asComplex(v.object());
        return z ? Cx{z->Real, z->Image} : Cx{};
    }
    // A text that does not parse as a complex number still gets the numeric test below, and gives
    // 0 if it fails that too.
    if (v.isString())
        if (const auto parts = parseComplexText(v.text())) return {parts->first, parts->second};
    return v.isNumeric() ? Cx{v.toDouble(), 0} : Cx{};
}

// Turns k into the receiver's row and column, then into the array's own offset. With 3 receiver
// rows, k = 4 is (2, 2); in an array with bounds 0 to 3 in both dimensions that is 2 * 4 + 2 = 10.
// The receiver must have rows, since k is divided by their number.
std::optional<size_t> ElementOperand::arrayOffset(size_t k) const {
    const runtime::Array& a = *array_;
    const auto rows = static_cast<size_t>(shape_.rows);
    const auto i = static_cast<int64_t>(k % rows) + 1;
    const auto j = static_cast<int64_t>(k / rows) + 1;
    // A one-row receiver is matched only by a one-dimensional array; a two-dimensional one is
    // refused even if it has a single row.
    if (shape_.rows == 1) {
        if (a.rank() != 1 || j < a.lower(1) || j > a.upper(1)) return std::nullopt;
        return static_cast<size_t>(j - a.lower(1));
    }
    if (a.rank() != 2 || i < a.lower(1) || i > a.upper(1) || j < a.lower(2) || j > a.upper(2)) return std::nullopt;
    return static_cast<size_t>(j - a.lower(2)) * static_cast<size_t>(a.bounds(1).count()) +
           static_cast<size_t>(i - a.lower(1));
}

std::optional<Cx> ElementOperand::at(size_t k) const {
    switch (kind_) {
    case Kind::Single: return single_;
    case Kind::PerElement: return Cx{re_[k], im_[k]};
    case Kind::Array: break;
    }
    const auto offset = arrayOffset(k);
    if (!offset) return std::nullopt;
    // Elements of a complex array may differ in type, so each is converted on its own when it is
    // read.
    if (complex_) return complexValueOf(array_->getAt(*offset));
    return Cx{StoreTraits<double>::from(*array_, *offset), 0.0};
}

bool ElementOperand::coversReceiver() const {
    // An empty receiver must leave here: below, its count less 1 would wrap around and a row count
    // of 0 would be a divisor.
    if (kind_ != Kind::Array || shape_.count() == 0) return true;
    // The first and the last index of the receiver lie inside the array exactly when all do.
    return arrayOffset(0).has_value() && arrayOffset(shape_.count() - 1).has_value();
}

namespace {

// A matrix operand's parts, or nothing after the size box: its size1 and size2 must be the
// receiver's, and so must the extent of its elements (size1 and size2 are writable).
bool sameSize(const MatrixObject& m, Shape elements, int32_t size1, int32_t size2, Shape shape) {
    if (m.size1 == size1 && m.size2 == size2 && elements == shape) return true;
    showBox(msg::DimensionsMustAgree);
    return false;
}

}  // namespace

std::optional<ElementOperand> ElementOperand::of(const Variant& value, int32_t size1, int32_t size2, Shape shape,
                                                 const OperandRules& rules) {
    // Starts as a single, non-complex value; each branch below changes only what differs from
    // that.
    ElementOperand r;
    r.shape_ = shape;
    auto refuse = [](bool box) -> std::optional<ElementOperand> {
        if (box) showBox(msg::IncorrectTypeOfObjectDot);
        return std::nullopt;
    };
    auto perElement = [&](const MatrixObject& m, const Store<double>& re, std::vector<double> im,
                          bool complex) -> std::optional<ElementOperand> {
        if (!sameSize(m, {re.rows(), re.cols()}, size1, size2, shape)) return std::nullopt;
        r.kind_ = Kind::PerElement;
        r.complex_ = complex;
        r.re_ = re.values();
        r.im_ = std::move(im);
        // Real and long matrices pass no imaginary parts; filling up with zeros lets at() read
        // both vectors at any offset.
        r.im_.resize(r.re_.size(), 0.0);
        return r;
    };

    if (value.isObject()) {
        const auto* lib = dynamic_cast<const LibraryObject*>(value.object().get());
        // The cast gives null for an object from outside the library. The casts in the switch rely
        // on kind(), so the tag is only compared with it and does not choose the class.
        if (!lib || lib->TypeOfMatrix != tagOf(lib->kind())) return refuse(rules.boxForOtherObject);
        switch (lib->kind()) {
        case ClassKind::Complex: {
            const auto& z = static_cast<const clsComplex&>(*lib);
            r.complex_ = true;
            r.single_ = {z.Real, z.Image};
            return r;
        }
        case ClassKind::ComplexMatrix: {
            const auto& m = static_cast<const clsComplexMatrix&>(*lib);
            return perElement(m, m.realPart(), m.alignedImag().values(), true);
        }
        case ClassKind::MatrixComplex: {
            const auto& m = static_cast<const clsMatrixComplex&>(*lib);
            return perElement(m, m.parts(&clsComplex::Real), m.parts(&clsComplex::Image).values(), true);
        }
        case ClassKind::Real: {
            const auto& m = static_cast<const clsMatrix&>(*lib);
            return perElement(m, m.elements(), {}, false);
        }
        case ClassKind::Long: {
            const auto& m = static_cast<const clsLong&>(*lib);
            // Every 32-bit integer fits a double exactly, so widening loses nothing.
            const auto& v = m.elements().values();
            const Store<double> widened =
                Store<double>::ofValues(m.elements().rows(), m.elements().cols(), std::vector<double>(v.begin(), v.end()));
            return perElement(m, widened, {}, false);
        }
        case ClassKind::String:
        case ClassKind::Variant: break;
        }
        return refuse(rules.boxForOtherObject);
    }
    if (value.isArray()) {
        const runtime::Array& a = value.array();
        if (!rules.arrays) return refuse(rules.boxForOtherArray);
        // The real test comes first, so an array that passes both tests counts as real and its
        // elements are read as plain doubles.
        if (IsRealArray(a)) r.complex_ = false;
        else if (IsComplexArray(a)) r.complex_ = true;
        else return refuse(rules.boxForOtherArray);
        r.kind_ = Kind::Array;
        r.array_ = a;
        return r;
    }
    if (!value.isMissing() && value.isNumeric()) {
        r.single_ = {value.toDouble(), 0.0};
        return r;
    }
    // The rules' flags cover only objects and arrays; any other refused value, a missing one
    // included, shows the box whatever they say.
    return refuse(true);
}

}  // namespace matrix
