#pragma once
// The complex matrix, tag "c": real parts and imaginary parts in two stores of 64-bit floats.
// Builders that fill both keep the two stores of one shape; the one-part builders replace one part
// and the sizes only, so each part's store keeps its own extent and every access checks it.
#include <memory>

#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/ComplexElementFunctions.h"
#include "velmora/matrix/core/DenseMatrix.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsMatrixComplex;

class clsComplexMatrix : public MatrixObject {
public:
    static std::shared_ptr<clsComplexMatrix> create() {
        return std::shared_ptr<clsComplexMatrix>(new clsComplexMatrix());
    }

    ClassKind kind() const override { return ClassKind::ComplexMatrix; }

    // m x n zeros in both parts (one-dimensional rows when m = 1); m or n below 1 is error 9 and
    // leaves the receiver as it was.
    void Initial_matrix(int32_t m, int32_t n, const OptText& S = std::nullopt);

    // One part and the sizes from an array (the filling rule); the other part stays as it was.
    std::shared_ptr<clsComplexMatrix> SetRealAll(const runtime::Array& Arr, const OptText& S = std::nullopt);
    std::shared_ptr<clsComplexMatrix> SetImageAll(const runtime::Array& Arr, const OptText& S = std::nullopt);
    void SetRealAll_L(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetRealAll(Arr, S); }
    void SetImageAll_L(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetImageAll(Arr, S); }

    // The builder of every complex result: real parts b, imaginary parts a. When the two arrays
    // differ in rows or columns (a rank-1 array of n counting as 1 x n) the box "Matrix dimensions
    // must agree." and the receiver stays as it was.
    void SetComplexAll(const runtime::Array& b, const runtime::Array& a, const OptText& S = std::nullopt);
    void SetComplexAll_L(const runtime::Array& b, const runtime::Array& a, const OptText& S = std::nullopt) {
        SetComplexAll(b, a, S);
    }

    // Both parts from an array of clsComplex references (an element holding no object reads 0 + 0i).
    std::shared_ptr<clsComplexMatrix> SetComplexArray(const runtime::Array& Arr, const OptText& S = std::nullopt);
    // One new clsComplex per element, in the storage layout.
    runtime::Variant GetComplexArray() const;

    // Copies of the real-part and the imaginary-part arrays in the storage layout.
    runtime::Variant GetRealAll() const override;
    runtime::Variant GetImageAll() const;

    // Element access after the index test ("Index exceeds matrix dimensions."; a read then gives 0,
    // a write changes nothing).
    double Real(int32_t i, int32_t j) const;
    void Real(int32_t i, int32_t j, double a);
    double Image(int32_t i, int32_t j) const;
    void Image(int32_t i, int32_t j, double a);
    // Element (i, j) = a + bi; a bad pair shows the box and ends the program, writing nothing.
    void SetComplex(int32_t i, int32_t j, double a, double b);
    // Element (m, n) = a + bi; a bad pair shows the box and writes nothing.
    void Set_elements_matrix(int32_t m, int32_t n, double a, double b);

    // A new complex matrix holding copies of both parts, named S.
    std::shared_ptr<clsComplexMatrix> CopyObject(const OptText& S = std::nullopt) const;

    // Conversions that fill the receiver from other classes. The one-part forms make the other part
    // zeros of the same shape; the two-matrix forms refuse matrices of different shapes with the box
    // "Matrix dimensions must agree.", leaving the receiver as it was.
    void CopyObjectDoubleToComplexReal(const clsMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectDoubleToComplexImage(const clsMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectTwoDoubleToComplex(const clsMatrix& a, const clsMatrix& b, const OptText& S = std::nullopt);
    void CopyObjectLongToComplexReal(const clsLong& a, const OptText& S = std::nullopt);
    void CopyObjectLongToComplexImage(const clsLong& a, const OptText& S = std::nullopt);
    void CopyObjectTwoLongToComplex(const clsLong& a, const clsLong& b, const OptText& S = std::nullopt);
    // From a matrix of complex-number objects; returns the receiver.
    std::shared_ptr<clsComplexMatrix> CopyObject_mc(const clsMatrixComplex& a, const OptText& S = std::nullopt);
    // From an array of complex-number objects (as SetComplexArray).
    void CopyObject_mcArray(const runtime::Array& a, const OptText& S = std::nullopt) { SetComplexArray(a, S); }

    // Read access to the two parts for the library's own members.
    const Store<double>& realPart() const { return re_; }
    const Store<double>& imagPart() const { return im_; }

    // --- Arithmetic: the receiver is the left operand. ---------------------------------------------
    // A 1 x 1 matrix on either side acts as a scalar; otherwise the shapes must agree (the matrix
    // product: the receiver's columns equal the operand's rows), else the operation's size box
    // ("Error using ==> Plus(*) Inner matrix dimensions must agree." and its like) and no object.
    // A number or a complex number combines with every element. A receiver without elements gives
    // no object; an operand without elements does not pair (the size box).
    std::shared_ptr<clsComplexMatrix> MtimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MtimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> TimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> TimesR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> TimesL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> TimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> TimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> PlusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> PlusR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> PlusL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> PlusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> PlusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MinusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MinusR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MinusL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> MinusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MinusComplexNum(const clsComplex& a) const;
    // Quotients: a zero divisor (a real 0, or a complex divisor whose squared modulus is 0 in
    // doubles) gives 1e306 + 0i, with "Divide by zero." once per call.
    std::shared_ptr<clsComplexMatrix> RdivideC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideNum(double a) const;
    std::shared_ptr<clsComplexMatrix> RdivideComplexNum(const clsComplex& a) const;

    // Operands of other kinds, converted first: a complex-object matrix and an array of clsComplex
    // to a complex matrix, an array of doubles to a real matrix, an array of 32-bit integers to an
    // integer matrix; then the variant above. After a size box the Mtimes forms give a new, never
    // filled complex matrix, the others no object.
    std::shared_ptr<clsComplexMatrix> MtimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> TimesCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> PlusCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MinusCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideLArray(const runtime::Array& a) const;

    // The operators: an operand of any kind, classified once (core/Operand.h); the result holds the
    // variant's object (possibly no object), or is empty when no variant was called.
    runtime::Variant MTimes(const runtime::Variant& obj) const;
    runtime::Variant Times(const runtime::Variant& obj) const;
    runtime::Variant Plus(const runtime::Variant& obj) const;
    runtime::Variant Minus(const runtime::Variant& obj) const;
    runtime::Variant Rdivide(const runtime::Variant& obj) const;

    // A new complex matrix holding a computed result (empty name), or no object for no result.
    static std::shared_ptr<clsComplexMatrix> fromParts(std::optional<ComplexParts> parts);
    // The receiver's elements as the left or right side of the arithmetic: the real-part store's
    // shape, the imaginary parts aligned to it (an element the imaginary store lacks reads 0, held
    // in `scratch`).
    ComplexSide side(std::vector<double>& scratch) const;
    // --- end of arithmetic ---------------------------------------------------------------------

    // --- Elementwise functions: a new matrix of f(z) for every element z (core/ComplexElementFunctions.h);
    // each box once per call, the receiver unchanged. ------------------------------------------------
    std::shared_ptr<clsComplexMatrix> ExpM() const;
    std::shared_ptr<clsComplexMatrix> LogM() const;
    std::shared_ptr<clsComplexMatrix> Log2M() const;
    std::shared_ptr<clsComplexMatrix> Log10M() const;
    std::shared_ptr<clsComplexMatrix> SqrM() const;
    std::shared_ptr<clsComplexMatrix> SinM() const;
    std::shared_ptr<clsComplexMatrix> SinhM() const;
    std::shared_ptr<clsComplexMatrix> CosM() const;
    std::shared_ptr<clsComplexMatrix> CoshM() const;
    std::shared_ptr<clsComplexMatrix> TanM() const;
    std::shared_ptr<clsComplexMatrix> TanhM() const;
    std::shared_ptr<clsComplexMatrix> CotM() const;
    std::shared_ptr<clsComplexMatrix> CothM() const;
    std::shared_ptr<clsComplexMatrix> SecM() const;
    std::shared_ptr<clsComplexMatrix> SechM() const;
    std::shared_ptr<clsComplexMatrix> CscM() const;
    std::shared_ptr<clsComplexMatrix> CschM() const;
    std::shared_ptr<clsComplexMatrix> AsinM() const;
    std::shared_ptr<clsComplexMatrix> AsinhM() const;
    std::shared_ptr<clsComplexMatrix> AcosM() const;
    std::shared_ptr<clsComplexMatrix> AcoshM() const;
    std::shared_ptr<clsComplexMatrix> AtanM() const;
    std::shared_ptr<clsComplexMatrix> AtanhM() const;
    std::shared_ptr<clsComplexMatrix> AcotM() const;
    std::shared_ptr<clsComplexMatrix> AcothM() const;
    std::shared_ptr<clsComplexMatrix> AsecM() const;
    std::shared_ptr<clsComplexMatrix> AsechM() const;
    std::shared_ptr<clsComplexMatrix> AcscM() const;
    std::shared_ptr<clsComplexMatrix> AcschM() const;
    // log z / log base for a number or a clsComplex base, as a new complex matrix; any other base
    // shows " Incorrect type of object." and gives no object.
    std::shared_ptr<clsComplexMatrix> LogBaseM(const runtime::Variant& base) const;
    // Every element raised to its exponent (a number or a clsComplex for all elements, a matrix of
    // the receiver's size or an array read at the receiver's indices for each) through the principal
    // logarithm. 0 to a power gives 1 (power 0), 0 (real part above 0), or "Divide by zero." and
    // 1e306. No object after "Matrix dimensions must agree." or "Incorrect type of object.".
    std::shared_ptr<clsComplexMatrix> Power(const runtime::Variant& Arr) const;
    // --- end of elementwise functions ---------------------------------------------------------------

    // --- Shape, moduli and selection ------------------------------------------------------------
    // New matrices (empty name) built from the receiver's elements; the receiver is unchanged.
    std::shared_ptr<clsComplexMatrix> Transpose() const;
    std::shared_ptr<clsComplexMatrix> CTranspose() const;
    std::shared_ptr<clsComplexMatrix> Conj() const;
    // Rows Top..Buttom and columns Left..Right; with Buttom and Right 0 the two indices are a range
    // along a vector's one dimension. No object after its box.
    std::shared_ptr<clsComplexMatrix> OutMatrix(int32_t Top, int32_t Left, int32_t Buttom = 0, int32_t Right = 0) const;
    // The elements in column order as X x Y; a copy after the size box; the receiver itself when it
    // is one row and X is 1.
    std::shared_ptr<clsComplexMatrix> NewSizeOfMatrix(int32_t X, int32_t Y);
    // j columns, new ones zero (j below 1 is error 9).
    void RedimPreserve(int32_t j);
    // Appends b's columns through the element accessors, then empties the caller's b.
    void CatRefresh(std::shared_ptr<clsComplexMatrix>& b);
    // Exchanges rows (dimention 1, the default) or columns n and m.
    void Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention = runtime::Variant::missing());
    // The modulus of every element as a real matrix of the receiver's shape.
    std::shared_ptr<clsMatrix> AbsM() const;
    // Columns (dimention 1) or rows picked by the indices of b in column order, within rows (columns)
    // nsize1..nsize2 (below 1: the whole range). No object after a box.
    std::shared_ptr<clsComplexMatrix> OutMatrixByVector(const clsLong* b, int32_t nsize1 = 0, int32_t nsize2 = 0,
                                                        const runtime::Variant& dimention = runtime::Variant::missing()) const;
    // The imaginary parts with the real-part store's extent (an entry the imaginary store lacks is 0).
    Store<double> alignedImag() const;
    static std::shared_ptr<clsComplexMatrix> fromStores(Store<double> re, Store<double> im);
    // --- end of shape, moduli and selection ----------------------------------------------------
    // --- Reductions by modulus and by truth ---------------------------------------------------
    // Tolerance (default 1e-14) is the margin on squared moduli; of equal extremes the first in scan
    // order (rows outside) wins. A receiver without elements gives no object.
    std::shared_ptr<clsComplex> Min(const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    std::shared_ptr<clsComplex> Max(const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // [smallest, largest] as a 1 x 2 complex matrix.
    std::shared_ptr<clsComplexMatrix> Minmax(const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // Extremes (and their positions) per column (dimention 1, the default but for one row) or per
    // row, each column or row on its own. A row with dimention 1 or a column with 2 is not reduced:
    // the receiver itself is returned.
    std::shared_ptr<clsComplexMatrix> MinDim(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                             const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsComplexMatrix> MaxDim(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                             const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsLong> MinIndex(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                      const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> MaxIndex(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                      const runtime::Variant& dimention = runtime::Variant::missing()) const;
    // 1 where every (some) element of a column or row is non-zero; per element for a row unless
    // dimention is 2.
    std::shared_ptr<clsLong> All(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> AnyObj(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    int32_t AllAll() const;
    int32_t AnyAny() const;
    // --- end of reductions ---------------------------------------------------------------------

    // --- Signal processing and linear algebra --------------------------------------------------
    // The transform of the row or column, cut or zero-padded to n_fft (a power of two): a new
    // 1 x n_fft complex matrix, or a real row of zeros when every element is 0. ifftm is the
    // inverse (conjugate kernel, the full complex input, divided by n_fft).
    runtime::Variant fftm(int32_t n_fft) const;
    runtime::Variant ifftm(int32_t n_fft) const;
    // --- end of signal processing and linear algebra -------------------------------------------

    // --- Text form -------------------------------------------------------------------------------
    // A new text matrix of the receiver's shape named S: both parts times one power of ten, which
    // PowerOfExp keeps, taken from the largest magnitude among the parts that are not zero throughout
    // (such a part counts as exponent 1 and is left out of the texts). Field (default 1 below 10,
    // else 2; 0 or less counts as 1), Tolerance (default 4) and NotePad (default 0) as in
    // FormatComplexNumber: "re + imi", each part right-aligned on the widest of its kind. A matrix of
    // zeros shows " 0" everywhere; a matrix without elements gives no object.
    std::shared_ptr<clsString> MatrixToString(const runtime::Variant& Field = runtime::Variant::missing(),
                                              const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                              const OptText& S = std::nullopt,
                                              const runtime::Variant& NotePad = runtime::Variant::missing()) const;
    // --- end of text form ------------------------------------------------------------------------

    // --- Elementwise extrema by modulus ----------------------------------------------------------
    // At every position the operand's value where its squared modulus is smaller (Min) or larger
    // (Max) than the element's by more than Tolerance (default 1e-14), else the element; a real or
    // integer value counts as x + 0i. The result is a new complex matrix inside the value, or, when
    // a matrix operand differs in size, the receiver itself after "Matrix dimensions must agree.";
    // no object for a receiver without elements.
    runtime::Variant MinCC(const clsComplexMatrix& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxCC(const clsComplexMatrix& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinCD(const clsMatrix& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxCD(const clsMatrix& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinCL(const clsLong& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxCL(const clsLong& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinMatrixComplex(const clsMatrixComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxMatrixComplex(const clsMatrixComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinNum(double a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MaxNum(double a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MinComplex(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MaxComplex(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // --- end of elementwise extrema by modulus ---------------------------------------------------

private:
    clsComplexMatrix() = default;
    std::shared_ptr<clsComplexMatrix> mapFunction(cxm::Function f) const;
    // Both parts at once, after the shapes have been found equal.
    void replaceBoth(Store<double> re, Store<double> im, const OptText& S);
    // One part from a source array; the other part becomes zeros of the same shape.
    void fillOnePartWithZeros(const runtime::Array& source, bool intoRealPart, const OptText& S);

    Store<double> re_;
    Store<double> im_;
};

}  // namespace matrix
