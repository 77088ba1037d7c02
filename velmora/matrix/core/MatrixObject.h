#pragma once
// The object model shared by every class of the matrix library: the type tags, the public members
// that code reads from an object whose class it does not know, and the base classes.
//
// Objects are made by each class's factory `create()` and held by std::shared_ptr (as
// runtime::ObjectRef inside a runtime::Variant), so that a member may hand back its receiver.
// "No object" is a null pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Variant.h"

namespace matrix {

// The real class of a library object, whatever its public TypeOfMatrix says.
enum class ClassKind : uint8_t { Complex, Real, Long, ComplexMatrix, MatrixComplex, String, Variant };

// The tag that the builders of each class write into TypeOfMatrix.
constexpr std::string_view tagOf(ClassKind kind) {
    switch (kind) {
    case ClassKind::Complex: return "";
    case ClassKind::Real: return "r";
    case ClassKind::Long: return "L";
    case ClassKind::ComplexMatrix: return "c";
    case ClassKind::MatrixComplex: return "mc";
    case ClassKind::String: return "s";
    case ClassKind::Variant: return "v";
    }
    return "";
}

// Root of the seven classes (the complex number included): the two text members every object
// answers to. `TypeOfMatrix` is a plain public member that any caller may overwrite; `kind()` is
// the class the object really is, which the operand classification checks the tag against.
class LibraryObject : public runtime::Object, public std::enable_shared_from_this<LibraryObject> {
public:
    std::string Name;
    std::string TypeOfMatrix;

    virtual ClassKind kind() const = 0;

protected:
    LibraryObject() = default;
    LibraryObject(const LibraryObject&) = default;
    LibraryObject& operator=(const LibraryObject&) = default;

    // The receiver as a shared pointer of its own class (for members that return the receiver).
    template <class Self> std::shared_ptr<Self> selfAs() { return std::static_pointer_cast<Self>(shared_from_this()); }
    template <class Self> std::shared_ptr<const Self> selfAs() const {
        return std::static_pointer_cast<const Self>(shared_from_this());
    }
};

// Base of the six matrix classes ("r", "L", "c", "mc", "s", "v").
class MatrixObject : public LibraryObject {
public:
    int32_t size1 = 0;  // rows
    int32_t size2 = 0;  // columns

    // A new copy of the whole content as an array in the storage layout: rank 1 (1 to size2) for a
    // one-row matrix, else rank 2 (1 to size1, 1 to size2); rank 1 without elements for an object
    // never filled. Element type: double for "r" and for the real parts of "c", int32_t for "L",
    // std::string for "s", runtime::ObjectRef (the shared clsComplex objects) for "mc",
    // runtime::Variant for "v".
    virtual runtime::Variant GetRealAll() const = 0;

    // The index test of the element accessors: 1 <= i <= size1 and 1 <= j <= size2.
    bool indexInside(int32_t i, int32_t j) const { return i >= 1 && j >= 1 && i <= size1 && j <= size2; }

protected:
    MatrixObject() = default;
};

}  // namespace matrix
