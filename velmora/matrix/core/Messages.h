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
// Arithmetic of every class: the size messages of the five operators, and the warnings an element
// loop shows once per call.
inline constexpr std::string_view MtimesSize = "Error using ==> Mtimes(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view TimesSize = "Error using ==> Times(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view PlusSize = "Error using ==> Plus(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view MinusSize = "Error using ==> Minus(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view RdivideSize = "Error using ==> Rdivide(*) Inner matrix dimensions must agree.";
inline constexpr std::string_view DivideByZero = "Divide by zero.";
inline constexpr std::string_view Overflow = "Overflow.";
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
