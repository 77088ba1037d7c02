#pragma once
// The matrix of 64-bit floats, tag "r": its storage, builders, conversions and element access.
#include <memory>
#include <optional>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsLong;
class clsComplexMatrix;
class clsMatrixComplex;
class clsComplex;
class clsString;

class clsMatrix : public DenseMatrix<clsMatrix, double, ClassKind::Real> {
public:
    static std::shared_ptr<clsMatrix> create() { return std::shared_ptr<clsMatrix>(new clsMatrix()); }

    // Initial_matrix, SetRealAll (any numeric array, by value) and GetRealAll come with the store.
    using DenseMatrix::CopyObject;

    // SetRealAll from an array of 32-bit integers (each the float of equal value).
    void SetRealAll_L(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetRealAll(Arr, S); }

    // The row 1, 2, ..., j; the name is kept. j below 1 is error 9 and leaves the receiver as it was.
    void FillObject(int32_t j);

    // Fill the receiver from another class's elements: the integer matrix's, or the real or the
    // imaginary parts of a complex matrix, each with the shape its array has.
    void CopyObjectLongToDouble(const clsLong& a, const OptText& S = std::nullopt);
    void CopyObjectComplexRealToDouble(const clsComplexMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectComplexImageToDouble(const clsComplexMatrix& a, const OptText& S = std::nullopt);

    // Element (i, j): read, and write with three arguments. A pair outside the matrix shows
    // "Index exceeds matrix dimensions."; the read then gives 0 and the write changes nothing.
    double Real(int32_t i, int32_t j) const { return readElement(i, j); }
    void Real(int32_t i, int32_t j, double a) { writeElement(i, j, a); }
    void Set_elements_matrix(int32_t m, int32_t n, double a) { writeElement(m, n, a); }

    // Element (i, j) as a value, the indices given as values: tested as given, then rounded.
    runtime::Variant GetArr(const runtime::Variant& i, const runtime::Variant& j) const;

    // ---- Arithmetic operators: this matrix is always the left operand; a 1 x 1 matrix on either
    // side acts as a scalar. The typed members return a new object, or no object after their size
    // message; an integer operand is widened exactly, a complex one gives a complex result. Results
    // outside the range show "Overflow." once per call and hold 1e305 with the true sign; a zero
    // divisor shows "Divide by zero." once and gives 1e306. The operators classify their operand
    // and return the typed member's result, or the empty value for an operand of no known kind.
    std::shared_ptr<clsMatrix> MtimesR(const clsMatrix& a) const;
    std::shared_ptr<clsMatrix> MtimesL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> MtimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MtimesComplexNum(const clsComplex& a) const;
    // After the size message these give a new unfilled matrix of their result class.
    std::shared_ptr<clsComplexMatrix> MtimesCArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> MtimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> MtimesLArray(const runtime::Array& a) const;
    runtime::Variant MTimes(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplexMatrix> TimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> TimesR(const clsMatrix& a) const;
    std::shared_ptr<clsMatrix> TimesL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> TimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> TimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> TimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> TimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> TimesLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesCArray(const runtime::Array& a) const;
    runtime::Variant Times(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplexMatrix> PlusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> PlusR(const clsMatrix& a) const;
    std::shared_ptr<clsMatrix> PlusL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> PlusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> PlusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> PlusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> PlusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> PlusLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusCArray(const runtime::Array& a) const;
    runtime::Variant Plus(const runtime::Variant& obj) const;

    // Differences are this matrix minus the operand; a complex operand's imaginary parts negated.
    std::shared_ptr<clsComplexMatrix> MinusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> MinusR(const clsMatrix& a) const;
    std::shared_ptr<clsMatrix> MinusL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> MinusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MinusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MinusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> MinusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> MinusLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusCArray(const runtime::Array& a) const;
    runtime::Variant Minus(const runtime::Variant& obj) const;

    // Quotients with this matrix as the dividend.
    std::shared_ptr<clsComplexMatrix> RdivideC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> RdivideR(const clsMatrix& a) const;
    std::shared_ptr<clsMatrix> RdivideL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> RdivideNum(double a) const;
    std::shared_ptr<clsComplexMatrix> RdivideComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> RdivideRArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> RdivideLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideCArray(const runtime::Array& a) const;
    runtime::Variant Rdivide(const runtime::Variant& obj) const;
    // ---- end of the arithmetic operators

    // ---- Elementwise functions, logarithms and power. The one-argument functions give a real matrix
    // of the receiver's shape; the functions with a limited real domain (and the logarithms) give a
    // clsMatrix when every element lies inside it, else a clsComplexMatrix for the whole matrix.
    // Poles show "Divide by zero." once per call and give 1e306; a value beyond the double range
    // shows "Overflow." once per call and gives 1e305 with its sign.
    std::shared_ptr<clsMatrix> SinM() const;
    std::shared_ptr<clsMatrix> SinhM() const;
    std::shared_ptr<clsMatrix> AsinhM() const;
    std::shared_ptr<clsMatrix> CosM() const;
    std::shared_ptr<clsMatrix> CoshM() const;
    std::shared_ptr<clsMatrix> TanM() const;
    std::shared_ptr<clsMatrix> AtanM() const;
    std::shared_ptr<clsMatrix> TanhM() const;
    std::shared_ptr<clsMatrix> CotM() const;
    std::shared_ptr<clsMatrix> AcotM() const;
    std::shared_ptr<clsMatrix> CothM() const;
    std::shared_ptr<clsMatrix> SecM() const;
    std::shared_ptr<clsMatrix> SechM() const;
    std::shared_ptr<clsMatrix> CscM() const;
    std::shared_ptr<clsMatrix> CschM() const;
    std::shared_ptr<clsMatrix> AcschM() const;
    std::shared_ptr<clsMatrix> ExpM() const;
    runtime::Variant AsinM() const;
    runtime::Variant AcosM() const;
    runtime::Variant AcoshM() const;
    runtime::Variant AtanhM() const;
    runtime::Variant AcothM() const;
    runtime::Variant AsecM() const;
    runtime::Variant AsechM() const;
    runtime::Variant AcscM() const;
    runtime::Variant SqrM() const;
    // Logarithms: a zero element shows "Log of zero." once per call and gives 1e306; a negative one
    // makes the result complex.
    runtime::Variant LogM() const;
    runtime::Variant Log2M() const;
    runtime::Variant Log10M() const;
    // The base is a number (or numeric text) or a clsComplex (always a complex result); another
    // object shows "incorrect type of base" and gives the empty value. A base 1 (1 + 0i) is a pole.
    runtime::Variant LogBaseM(const runtime::Variant& base) const;
    // ---- end of the elementwise functions
    // ---- Power and comparison
    // Every element raised to its exponent: a number or a clsComplex for all elements, a matrix of
    // the receiver's size or an array read at the receiver's indices for each. A complex exponent
    // or a negative element gives a clsComplexMatrix, else a clsMatrix; 0 to a power gives 1 (power
    // 0), 0 (real part above 0), or "Divide by zero." and 1e306. "Matrix dimensions must agree." or
    // "Incorrect type of object." give the empty value.
    runtime::Variant Power(const runtime::Variant& Arr) const;
    // 1 where the element is greater than the operand's value (a number, the real part of a
    // clsComplex, or the element or real part at the same position of a matrix of the receiver's
    // size), else 0. After "Matrix dimensions must agree." or "Incorrect type of object." a 1 x 1
    // matrix holding -1.
    std::shared_ptr<clsLong> Gt(const runtime::Variant& a) const;
    // ---- end of power and comparison
    // --- shape, selection, reductions and truth tests ------------------------------------------
    // Results are new objects with an empty name, except where a member says it returns the receiver.
    std::shared_ptr<clsMatrix> Conj() { return selfAs<clsMatrix>(); }
    std::shared_ptr<clsMatrix> Transpose() const;
    std::shared_ptr<clsMatrix> CTranspose() const { return Transpose(); }
    // The column count set to j in place (kept columns unchanged, new ones zero); j below 1 is error 9.
    void RedimPreserve(int32_t j);
    // Appends b's columns (its first size1 rows) in place and sets b to no object. b is read as it
    // was before the call, so b may be the receiver itself; a b of fewer rows shows the index message
    // for each missing element, which stays zero.
    void CatRefresh(std::shared_ptr<clsMatrix>& b);
    // The identity of n x n, n x m, or of the size held by a 1 x 2 size object n.
    std::shared_ptr<clsMatrix> clsEye(const runtime::Variant& n, const runtime::Variant& m = runtime::Variant::missing()) const;
    // A copy with rows (Index other than 2) or columns n and m exchanged, the old line n negated when
    // the two lie an odd distance apart. Index other than 2 is written back as 1.
    std::shared_ptr<clsMatrix> Rearrange(int32_t n, int32_t m, int16_t& Index) const;
    std::shared_ptr<clsMatrix> Rearrange(int32_t n, int32_t m) const;
    // The elements in column order as X x Y; X = 1 on a one-row receiver gives the receiver itself.
    std::shared_ptr<clsMatrix> NewSizeOfMatrix(int32_t X, int32_t Y);
    // A block of rows Top..Buttom and columns Left..Right; without Buttom and Right the two numbers
    // are a range of the only row or column (written back). No object after a message.
    std::shared_ptr<clsMatrix> OutMatrix(int32_t Top, int32_t Left, int32_t& Buttom, int32_t& Right) const;
    std::shared_ptr<clsMatrix> OutMatrix(int32_t Top, int32_t Left) const;
    // The columns (dimention 1) or rows named by b within lines nsize1..nsize2 of the other dimension
    // (below 1: the whole range, written back). No object after a message.
    std::shared_ptr<clsMatrix> OutMatrixByVector(const std::shared_ptr<clsLong>& b, int32_t& nsize1, int32_t& nsize2,
                                                 const runtime::Variant& dimention = runtime::Variant(int32_t{1})) const;
    std::shared_ptr<clsMatrix> OutMatrixByVector(const std::shared_ptr<clsLong>& b,
                                                 const runtime::Variant& dimention = runtime::Variant(int32_t{1})) const;

    // Extremes. A receiver without elements is error 9. MinDim and MaxDim of a trivial dimension
    // (dimention 1 of a row, 2 of a column) return the receiver itself.
    double Min() const;
    double Max() const;
    std::shared_ptr<clsMatrix> Minmax() const;
    std::shared_ptr<clsMatrix> MinDim(const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsMatrix> MaxDim(const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsLong> MinIndex(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> MaxIndex(const runtime::Variant& dimention = runtime::Variant::missing()) const;

    // Elementwise extremes with an operand of the receiver's size ("Matrix dimensions must agree." and
    // the receiver itself otherwise) or a number; of equal values the receiver's is kept.
    std::shared_ptr<clsMatrix> MinRR(const clsMatrix& a);
    std::shared_ptr<clsMatrix> MaxRR(const clsMatrix& a);
    std::shared_ptr<clsMatrix> MinRL(const clsLong& a);
    std::shared_ptr<clsMatrix> MaxRL(const clsLong& a);
    std::shared_ptr<clsMatrix> MinNum(double a) const;
    std::shared_ptr<clsMatrix> MaxRNum(double a) const;

    // Truth tests: an element is true when it is not zero (-0 is zero). A receiver without elements
    // is error 9 for All and AnyObj.
    std::shared_ptr<clsLong> All(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> AnyObj(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    int32_t AllAll() const;
    int32_t AnyAny() const;
    std::shared_ptr<clsMatrix> AbsM() const;

    // Sums, reversal and running sums along a dimension; results are named S. Where the dimension is
    // trivial Reverse and Cumsum return the receiver renamed S; where it does not fit a vector, Sum
    // is empty and Reverse and Cumsum give no object.
    runtime::Variant Sum(const runtime::Variant& dimention = runtime::Variant::missing(), const OptText& S = std::nullopt) const;
    std::shared_ptr<clsMatrix> Reverse(const runtime::Variant& dimention = runtime::Variant::missing(), const OptText& S = std::nullopt);
    std::shared_ptr<clsMatrix> Cumsum(const runtime::Variant& dimention = runtime::Variant::missing(), const OptText& S = std::nullopt);
    // --- end of shape, selection, reductions and truth tests -----------------------------------

    // ---- Signal processing and linear algebra
    // The transform of the row or column, cut or zero-padded to n_fft (a power of two): a new
    // 1 x n_fft complex matrix, or a real row of zeros when every sample is 0. ifftm is the inverse
    // (conjugate kernel, divided by n_fft), so ifftm of fftm gives the samples back.
    runtime::Variant fftm(int32_t n_fft) const;
    runtime::Variant ifftm(int32_t n_fft) const;

    // Vector utilities; x(n) is element n of a row, else element n of the first column. Positions
    // outside the vector show "Index exceeds matrix dimensions." and give no object, or 0.
    // The vector less the mean of its first Nsum samples (the divisor is Nsum as given).
    std::shared_ptr<clsMatrix> SoundMinusAverage1(const runtime::Variant& Nsum) const;
    // Where num falls in the ascending stretch x(Left..Right); the bounds narrow as the search goes.
    int32_t BinSearchInArray(int32_t& Left, int32_t& Right, double num, double Tolerance = 1E-08) const;
    // The sum of x(IndexFirst + k) * x(IndexSecond + k) over length1 terms; 0 unless a row.
    double ScallProd(const runtime::Variant& IndexFirst, const runtime::Variant& IndexSecond,
                     const runtime::Variant& length1) const;

    // Peaks of a row or column: positions with a strict rise into them and a strict fall after any
    // flat top, at or above Level when given. No peak gives the 1 x 1 list (0) / the 1 x 2 zero table.
    std::shared_ptr<clsLong> FoundIndexesExstremumInVector_Max(std::optional<double> Level = std::nullopt) const;
    // The peak table: one row (value, position) per peak.
    std::shared_ptr<clsMatrix> ExstremumValueAndIndexMax(std::optional<double> Level = std::nullopt) const;
    // The peak table by value, largest first (ties by rising position), cut to Quantity rows;
    // a Quantity below 1 becomes 1, written back.
    std::shared_ptr<clsMatrix> SortExstremumMax(int32_t& Quantity, std::optional<double> Level = std::nullopt) const;
    // (min, max, position or row of min, of max, 0 or column of min, of max).
    std::shared_ptr<clsMatrix> MinmaxIndex() const;

    // Resampling by koef along a row or column, or down the rows of a matrix. The interpolating
    // members start at the first sample and never run past the last; Prec makes a vector last
    // Round(|koef| * N) samples; _Matrix repeats or drops whole samples (rows). A factor that
    // cannot work shows its box and gives the 1 x 1 matrix holding -1.
    std::shared_ptr<clsMatrix> Compression_ExpansionPrec(double koef) const;
    std::shared_ptr<clsMatrix> Compression_Expansion(double koef) const;
    std::shared_ptr<clsMatrix> Compression_Expansion_Matrix(double koef) const;
    // ---- end of signal processing and linear algebra

    // --- Text form -------------------------------------------------------------------------------
    // A new text matrix of the receiver's shape named S: every element times one power of ten, which
    // PowerOfExp keeps (a shown number times 10^PowerOfExp is the element), right-aligned by blank
    // units of two blanks (NotePad 0, the default) or one, with Tolerance decimals (default 4). Field
    // is the number of integer digits of the largest magnitude (default 1 below 10, else 2); a
    // matrix of zeros shows " 0" everywhere. Infinity and NaN show as "Inf", "-Inf", "NaN".
    // A matrix without elements is error 9; a Field so wide that no double holds the shown numbers is
    // error 6.
    std::shared_ptr<clsString> MatrixToString(const runtime::Variant& Field = runtime::Variant::missing(),
                                              const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                              const OptText& S = std::nullopt,
                                              const runtime::Variant& NotePad = runtime::Variant::missing()) const;
    // --- end of text form ------------------------------------------------------------------------

    // ---- Linear systems. The receiver (square) is left as it is. A pivot that is zero to working
    // precision shows "Matrix is singular to working precision." and gives no object.
    // x with this matrix times x = b: b is X's first column (x an n x 1 column), or X's row when X
    // has one row (x a row). An X shorter than n shows "Index exceeds matrix dimensions.".
    std::shared_ptr<clsMatrix> SolutionOfSistem(const clsMatrix& X) const;
    std::shared_ptr<clsMatrix> Inv() const;
    // The x that fits this matrix times x to Y (taken as a column) in least squares, through the
    // normal equations; a matrix that was never filled when they cannot be solved.
    runtime::Variant LeastSqures(const clsMatrix& Y) const;
    // ---- end of linear systems

    // ---- Peak limiting. The row with every peak above 1.0 pulled down to about 0.9 by a Hann-shaped
    // gain dip of Twind milliseconds at Fs samples per second; a new row. Sound is not read.
    std::shared_ptr<clsMatrix> Hanning_Normaliz(const clsMatrix& Sound, double Twind, int32_t Fs) const;
    // ---- end of peak limiting

    // ---- Burg analysis and the lattice filters. A PARCOR matrix holds one column of reflection
    // coefficients per frame, one row per order; the lattice's forward error is f(n) - k * b(n - 1).
    // Burg analysis of the row (or first column) in frames of Window samples, Shift apart, with a
    // lead-in of zeros: a new Npred x frames matrix. Window 0 or above N means the whole vector;
    // Shift 0 means Window / 3; the values used are written back. Fewer than 10 samples, or a
    // framing or order that cannot work, shows a box and gives no object. Both members give the
    // same numbers.
    std::shared_ptr<clsMatrix> Parcor_Burg1(int32_t Npred, int32_t* Window = nullptr, int32_t* Shift = nullptr) const;
    std::shared_ptr<clsMatrix> Parcor_Burg(int32_t Npred, int32_t* Window = nullptr, int32_t* Shift = nullptr) const;
    // The predictor coefficients a(1..p) of the reflection coefficients in the row or column.
    std::shared_ptr<clsMatrix> Pred_Lat() const;
    // The prediction error of the signal, frame by frame (Nint samples each, the last taking the
    // remainder) with the coefficients of Parcor's column of that frame; VectInit's first p values
    // are the samples before the signal, oldest first. A new 1 x L row.
    std::shared_ptr<clsMatrix> Parcor_Resid(const clsMatrix& Parcor, const clsMatrix& VectInit, int32_t Nint) const;
    // The all-pole resynthesis of the excitation, each frame's area function stretched by Q_T;
    // VectInit's last values are the outputs before the signal. When VectInit holds three times as
    // many values as Parcor has columns, Parcor is read transposed and the caller's Parcor replaced
    // by its transpose. A new 1 x L row.
    std::shared_ptr<clsMatrix> Parcor_Direct(std::shared_ptr<clsMatrix>& Parcor, const clsMatrix& VectInit, double Q_T,
                                             int32_t Nint) const;
    // ---- end of Burg analysis and the lattice filters

    // --- Elementwise extrema by modulus against a complex number ---------------------------------
    // At every position a (compared by squared modulus within Tolerance, default 1e-14) where its
    // modulus is smaller (Min) or larger (Max), else x + 0i; always a new complex matrix in the value
    // (no object for a receiver without elements).
    runtime::Variant MinComplexNum(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MaxComplexNum(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // --- end of elementwise extrema by modulus ---------------------------------------------------

private:
    clsMatrix() = default;
};

}  // namespace matrix
