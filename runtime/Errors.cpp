/*
 * Maps run-time error numbers to their fixed texts and builds the exception that carries both,
 * with the text kept by std::runtime_error and returned by what().
 */
#include "runtime/Errors.h"

namespace runtime {

std::string errorText(int number) {
    switch (number) {
    case ErrInvalidArgument: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrOutOfMemory: return "Out of memory";
    case ErrSubscript: return "Subscript out of range";
    case ErrDivisionByZero: return "Division by zero";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrFileNotFound: return "File not found";
    case ErrObjectNotSet: return "Object variable or With block variable not set";
    case ErrInvalidNull: return "Invalid use of Null";
    default: return "Application-defined or object-defined error";
    }
}

// Delegates with the looked-up text; a number outside the table, such as 1000, stays in number()
// and gets the default text.
Error::Error(int number) : Error(number, errorText(number)) {}

Error::Error(int number, const std::string& text) : std::runtime_error(text), number_(number) {}

}  // namespace runtime
