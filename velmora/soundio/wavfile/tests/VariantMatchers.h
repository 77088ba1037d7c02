/*
 * Compares two values by describing both as text and comparing the texts, so a failed check can
 * show exactly what differed. The description starts with the kind, which keeps equal numbers of
 * different types apart.
 */
#pragma once
// Exact comparison of dynamically typed values in tests: same kind, same value, for arrays the
// same element type, bounds and elements.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "runtime/Array.h"
#include "runtime/Variant.h"

// Calls itself for array elements, in storage order, so nested values are described just as fully.
inline std::string describe(const runtime::Variant& v) {
    std::ostringstream out;
    out << "kind " << int(v.type());
    if (v.isArray()) {
        const runtime::Array& a = v.array();
        out << " elem " << int(a.elemType()) << " bounds";
        for (int d = 1; d <= a.rank(); ++d) out << " " << a.lower(d) << ".." << a.upper(d);
        out << " [";
        for (size_t k = 0; k < a.size(); ++k) out << (k ? " " : "") << describe(a.getAt(k));
        out << "]";
    } else if (v.isString()) {
        out << " \"" << v.text() << "\"";
    } else if (v.type() == runtime::VarType::Currency) {
        // The scaled integer is printed, so no rounding can hide a difference.
        out << " cy " << v.get<runtime::Currency>().scaled;
    } else if (v.type() == runtime::VarType::Date) {
        out << " date " << v.get<runtime::Date>().days;
    } else if (v.isNumber()) {
        // Seventeen digits tell any two doubles apart. With the default six, 4294967295 and
        // 4294967296 would both print as 4.29497e+09 and match.
        out.precision(17);
        out << " " << v.toDouble();
    }
    return out.str();
}

inline ::testing::AssertionResult sameValue(const runtime::Variant& actual, const runtime::Variant& expected) {
    if (describe(actual) == describe(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << describe(actual) << ", want " << describe(expected);
}
