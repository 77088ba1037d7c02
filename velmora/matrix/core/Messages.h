#pragma once
// The library's message boxes and the end of the program after some of them.
//
// Every failure a member meets is shown through runtime::showMessage with one of the fixed texts
// below (spelled, spaced and punctuated exactly as the library has always shown them), after
// which the member returns its substitute, an empty value or no object. A few failures end the
// program: endProgram() throws ProgramEnd, which no library code catches; the program's top level
// turns it into an orderly exit, and tests observe it with EXPECT_THROW.
#include <exception>
#include <string_view>

namespace matrix {

namespace msg {
inline constexpr std::string_view IndexExceeds = "Index exceeds matrix dimensions.";
// Operator dispatch refusing an operand (no full stop).
inline constexpr std::string_view IncorrectTypeOfObject = "Incorrect type of object";
// The complex-number test refusing an object (with a full stop).
inline constexpr std::string_view IncorrectTypeOfObjectDot = "Incorrect type of object.";
inline constexpr std::string_view DimensionsMustAgree = "Matrix dimensions must agree.";
inline constexpr std::string_view NotAnArray = "Error using  GetSizeOfArray . Type of Parrametr must be array.";
inline constexpr std::string_view IncorrectTypeOfMatrix = "Incorect type of matrix";

// Complex arithmetic and number text (the complex number's functions, the module's numeric
// routines, the text matrix). The overflow box of the circular and hyperbolic functions has no
// full stop, that of the logarithms and the exponential has one.
inline constexpr std::string_view OverflowNoDot = "Overflow";
inline constexpr std::string_view DivideByZeroCapital = "Divide by Zero.";
inline constexpr std::string_view LogOfZero = "Log of zero.";
inline constexpr std::string_view SingularityInAtan = "Singularity in Atan";
inline constexpr std::string_view SingularityInAtanh = "Singularity in Atanh";
inline constexpr std::string_view SingularityInAcot = "Singularity in Acot.";
// The logarithm to a base refusing its base (with a leading blank).
inline constexpr std::string_view IncorrectTypeOfObjectBlank = " Incorrect type of object.";
inline constexpr std::string_view ParametrMustBeNumber = "Parametr must be number or cls";
inline constexpr std::string_view MissingTwoParametrs = "Missing two parametrs";
inline constexpr std::string_view OutMatrixRow = "Index exceeds matrix dimensions  Or  Left > Right.";
inline constexpr std::string_view OutMatrixColumn = "Index exceeds matrix dimensions Or Top > Buttom  .";
inline constexpr std::string_view OutMatrixBlock = "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right.";
inline constexpr std::string_view NewSizeMismatch = "Parameters Must be as NewSize1*NewSize2=size1*size2";
// Arithmetic of every class: the size messages of the five operators, and the warnings an element
// loop shows once per call.
inline constexpr std::string_view MtimesSize = "Error using ==> Mtimes(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view TimesSize = "Error using ==> Times(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view PlusSize = "Error using ==> Plus(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view MinusSize = "Error using ==> Minus(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view RdivideSize = "Error using ==> Rdivide(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view DivideByZero = "Divide by zero.";
inline constexpr std::string_view Overflow = "Overflow.";
// Elementwise logarithms.
inline constexpr std::string_view IncorrectTypeOfBase = "incorrect type of base";
}  // namespace msg

// A one-line box: OK only, no icon, the program's own caption.
void showBox(std::string_view text);

// Thrown where the library ends the program; carries nothing, the box has been shown already.
class ProgramEnd : public std::exception {
public:
    const char* what() const noexcept override { return "matrix library ended the program"; }
};

[[noreturn]] void endProgram();

}  // namespace matrix
