/*
 * Converts between raw bytes and numbers through an unsigned integer of the same width, lowest
 * byte first. Building the value by shifts keeps the result independent of the host, and copying
 * the bits lets floating-point types use the same path.
 */
#pragma once
// Little-endian loading and storing of fixed-width values, whatever the host's byte order.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace soundio {

namespace detail {
// Left undefined for other widths, so a type of, say, 3 bytes fails to compile.
template <size_t N> struct UnsignedOfSize;
template <> struct UnsignedOfSize<1> { using type = uint8_t; };
template <> struct UnsignedOfSize<2> { using type = uint16_t; };
template <> struct UnsignedOfSize<4> { using type = uint32_t; };
template <> struct UnsignedOfSize<8> { using type = uint64_t; };
}  // namespace detail

template <class T> T loadLittleEndian(const uint8_t* p) {
    static_assert(std::is_trivially_copyable_v<T>);
    using U = typename detail::UnsignedOfSize<sizeof(T)>::type;
    U bits = 0;
    // Each byte is widened to U before the shift, since a shift by up to 56 would not fit an int.
    // Bytes 34 12 (hex) give 1234 hex.
    for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

template <class T> void appendLittleEndian(std::vector<uint8_t>& out, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    using U = typename detail::UnsignedOfSize<sizeof(T)>::type;
    U bits;
    std::memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

}  // namespace soundio
