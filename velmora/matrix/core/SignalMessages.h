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
// Linear systems.
inline constexpr std::string_view SolutionNotSquare = "Error using ==> SolutionOfSistem Matrix must be square.";
inline constexpr std::string_view InvNotSquare = "Error using ==> inv Matrix must be square.";
inline constexpr std::string_view SingularMatrix = "Matrix is singular to working precision.";
// Guards of our own for the peak limiter.
inline constexpr std::string_view LimiterNotRow = "Error using ==> Hanning_Normaliz Sound must be one row.";
inline constexpr std::string_view LimiterWindow = "Error using ==> Hanning_Normaliz Window must be 4 samples or more.";
inline constexpr std::string_view LimiterNotFinite = "Error using ==> Hanning_Normaliz Samples must be finite.";
}  // namespace matrix::msg
namespace matrix::msg {
// Burg analysis: the signal's own limit, then guards of our own for framing it cannot work with.
inline constexpr std::string_view SoundTooSmall = "Vector of sound is veri small";
inline constexpr std::string_view BurgOrder = "Npred for Parcor_Burg is incorrect";
inline constexpr std::string_view BurgFrames = "Window or Shift for Parcor_Burg is incorrect";
// Guards of our own for lattice arguments of the wrong size.
inline constexpr std::string_view LatticeVector = "Parcor filters work on a vector only";
inline constexpr std::string_view LatticeNint = "Nint for Parcor filters must be at least 1";
inline constexpr std::string_view LatticeParcor = "Parcor must hold a column for every frame";
inline constexpr std::string_view LatticeHistory = "VectInit must be a vector as long as the order of the filter";
inline constexpr std::string_view LatticeStretch = "Q_T for Parcor_Direct must not be negative";
inline constexpr std::string_view LatticeMinusOne = "Koef of Parcor equal -1";
}  // namespace matrix::msg
