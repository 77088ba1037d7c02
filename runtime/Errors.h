#pragma once
// Numbered run-time errors: an exception that carries the error number and its text.
#include <stdexcept>
#include <string>

namespace runtime {

enum ErrorNumber : int {
    ErrInvalidArgument = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrObjectNotSet = 91,
    ErrInvalidNull = 94,
};

// The standard text of an error number ("Overflow" for 6); "Application-defined or object-defined
// error" for a number without one.
std::string errorText(int number);

class Error : public std::runtime_error {
public:
    explicit Error(int number);
    Error(int number, const std::string& text);
    int number() const noexcept { return number_; }

private:
    int number_;
};

}  // namespace runtime
