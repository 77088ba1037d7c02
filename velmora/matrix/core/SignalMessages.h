#pragma once
// Message texts of the signal-processing and linear-algebra members.
#include <string_view>

namespace matrix::msg {
// Guards of our own for arguments the transforms, resamplers and lattice filters cannot work with.
inline constexpr std::string_view FftLength = "N_fft must be a power of two";
inline constexpr std::string_view FftVector = "FFT works on a vector only";
inline constexpr std::string_view KoefZero = "Koef for Compression-Expansion equal zero";
inline constexpr std::string_view KoefSmall = "Koef for Compression-Expansion it is  very Small";
inline constexpr std::string_view KoefLarge = "Koef for Compression-Expansion it is  very Large";
inline constexpr std::string_view KoefMatrixZero = "Koef for Compression-Expansion_Matrix equal zero";
inline constexpr std::string_view KoefMatrixSmall = "Koef for Compression-Expansion_Matrix it is  very Small";
}  // namespace matrix::msg
