// Parsed once per build and reused by every test executable.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
