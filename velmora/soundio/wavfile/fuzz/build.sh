#!/bin/sh
# Builds the wavread fuzzer with clang's libFuzzer (not part of the normal build).
#   velmora/soundio/wavfile/fuzz/build.sh [output folder]      (default: build-fuzz at the top)
# Run it on the corpus; keep any input it crashes or hangs on in fuzz/regressions/ (the corpus
# test replays both folders):
#   build-fuzz/wavread_fuzz -max_total_time=600 -timeout=5 -artifact_prefix=<dir>/ <corpus dir>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out"
clang++-14 -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -o "$out/wavread_fuzz" \
  "$here/WavreadFuzz.cpp" \
  "$root"/runtime/Errors.cpp "$root"/runtime/Rounding.cpp "$root"/runtime/NumberText.cpp \
  "$root"/runtime/Variant.cpp "$root"/runtime/Array.cpp "$root"/runtime/MessageHost.cpp \
  "$here"/../FileTable.cpp "$here"/../FileNames.cpp "$here"/../SingleByteText.cpp "$here"/../ValueEncoding.cpp \
  "$here"/../MatrixWrite.cpp "$here"/../FilePrimitives.cpp "$here"/../WavReader.cpp "$here"/../BlockReaders.cpp \
  "$here"/../WavWriter.cpp
echo "$out/wavread_fuzz"
