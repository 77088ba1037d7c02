#!/usr/bin/env python3
"""Finds a GoogleTest assertion (EXPECT_..., ASSERT_...) under an `if` without braces that has no
`else` of its own, as in `if (x) EXPECT_TRUE(y);`.

The assertion macros expand to an if-else, so g++ warns of an ambiguous else there
(-Wdangling-else), while clang, which builds the tests, says nothing. This check keeps the g++
build clean at the cost of a source scan. It reads every .cpp and .h below the folder it is given
(build folders left out), prints each place it finds and fails when there is one.

Usage: check_braced_asserts.py <source folder>
"""
import os
import re
import sys

ASSERTION = re.compile(r"(?:EXPECT|ASSERT)_[A-Z0-9_]+\s*\(")
IF = re.compile(r"(?<![\w#])if\b")
LOOP_OR_IF = re.compile(r"(if|for|while)\b")
ELSE = re.compile(r"else\b")
# Comments, raw strings, strings and characters (a ' after a digit separates digits: 1'000).
NOT_CODE = re.compile(r"""//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|"""
                      r"""(?:(?<!\w)|(?<=\bu8)|(?<=\b[uUL]))'(?:\\.|[^'\\\n])*'""", re.S)


def blank_comments_and_literals(text):
    """The text with comments, strings and characters blanked (line breaks kept), so that what
    they hold is never read as code."""
    return NOT_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def skip_space(s, i):
    while i < len(s) and s[i].isspace():
        i += 1
    return i


def after_parens(s, i):
    """Where the parenthesised group that starts at or after i ends; -1 when there is none."""
    i = skip_space(s, i)
    if i >= len(s) or s[i] != "(":
        return -1
    depth = 0
    for j in range(i, len(s)):
        if s[j] == "(":
            depth += 1
        elif s[j] == ")":
            depth -= 1
            if depth == 0:
                return j + 1
    return -1


def statement_end(s, i):
    """Where the statement that starts at i ends: after its ';' outside any parentheses."""
    depth = 0
    for j in range(i, len(s)):
        if s[j] in "([{":
            depth += 1
        elif s[j] in ")]}":
            depth -= 1
        elif s[j] == ";" and depth == 0:
            return j + 1
    return len(s)


def unbraced_assertion(s, i):
    """Whether the body of an if that starts at i leads, through ifs and loops without braces, to
    a test assertion while that if has no else of its own."""
    through_if = False
    while True:
        i = skip_space(s, i)
        head = LOOP_OR_IF.match(s, i)
        if not head:
            break
        through_if |= head.group(1) == "if"
        i = after_parens(s, head.end())
        if i < 0:
            return False
    if not ASSERTION.match(s, i):
        return False
    # An else after it belongs to the innermost if: the outer one then has none.
    return through_if or not ELSE.match(s, skip_space(s, statement_end(s, i)))


def findings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        s = blank_comments_and_literals(f.read())
    for m in IF.finditer(s):
        start = skip_space(s, m.end())
        if s.startswith("constexpr", start):
            start += len("constexpr")
        body = after_parens(s, start)
        if body >= 0 and unbraced_assertion(s, body):
            yield s.count("\n", 0, m.start()) + 1


def sources(root):
    for folder, subfolders, files in os.walk(root):
        # Leave out hidden folders and build folders (those CMake configured).
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".") and
                               not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: check_braced_asserts.py <source folder>")
    found = 0
    for path in sources(sys.argv[1]):
        for line in findings(path):
            print(f"{os.path.relpath(path, sys.argv[1])}:{line}: a test assertion under an if "
                  "without braces (g++: ambiguous else): brace it")
            found += 1
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
