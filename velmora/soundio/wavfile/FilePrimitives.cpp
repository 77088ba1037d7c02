/*
 * Reads and writes typed values in numbered files, translating between little-endian bytes and
 * Variants. A number from one of the openers leads through the file table to an OpenFile, whose
 * position the read, seek and write calls share and move. Reading picks a decoder by precision
 * name, while writing branches first on what the Variant holds and then on the name. An unknown
 * file number throws from fileByNumber, whereas most other failures come back as a status or
 * count.
 */
#include "velmora/soundio/wavfile/FilePrimitives.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/Array.h"
#include "runtime/MessageHost.h"
#include "velmora/soundio/wavfile/ByteCoding.h"
#include "velmora/soundio/wavfile/FileNames.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/MatrixWrite.h"
#include "velmora/soundio/wavfile/SingleByteText.h"
#include "velmora/soundio/wavfile/ValueEncoding.h"

namespace soundio {

void showFileError(std::string_view heading, std::string_view detail) {
    runtime::showMessage(runtime::framedText(heading, detail, 36));
}

namespace {

// Opens a file that must exist (a regular file); otherwise shows heading and detail and gives -1.
int16_t openExisting(const std::string& path, Access access, std::string_view heading, std::string_view detail) {
    // The existence check comes first, so folders and other non-regular files are refused. A file
    // that exists but cannot be opened ends in the same message.
    const int16_t fid = fileExists(path) ? openFile(path, access) : int16_t{-1};
    if (fid < 0) showFileError(heading, detail);
    return fid;
}

// ---- fread ----

// Decodes k items of the raw type: an array of k converted elements, or one scalar for k = 1.
template <class Raw, class ToElem, class ToScalar>
runtime::Variant decodeItems(const uint8_t* bytes, int32_t k, ToElem toElem, ToScalar toScalar) {
    // The shape follows the count actually read: a request for ten items with only one left yields
    // a scalar, not an array of one.
    if (k == 1) return toScalar(loadLittleEndian<Raw>(bytes));
    using Elem = decltype(toElem(Raw{}));
    std::vector<Elem> items(static_cast<size_t>(k));
    for (int32_t i = 0; i < k; ++i) items[static_cast<size_t>(i)] = toElem(loadLittleEndian<Raw>(bytes + i * sizeof(Raw)));
    return runtime::Array::of(std::move(items));
}

template <class T> T same(T v) { return v; }

// How one precision name is read: bytes per item in the file, the tag returned as Kind, and the
// decoder, which fread calls only with at least one item.
struct Precision {
    int size;
    const char* kind;
    // A value such as -999 can also be genuine data, so callers must look at Count to tell the two
    // apart.
    runtime::Variant nothingRead;  // Data when k <= 0
    std::function<runtime::Variant(const uint8_t*, int32_t)> decode;
};

const Precision* findPrecision(const std::string& name) {
    using runtime::Variant;
    constexpr double kTwo32 = 4294967296.0;
    // Built once, on the first call, and never changed, so the pointers handed out stay valid.
    static const std::vector<std::pair<std::string, Precision>> table = {
        {"uchar", {1, "b", Variant(int16_t{999}), [](const uint8_t* b, int32_t k) {
             return decodeItems<uint8_t>(b, k, same<uint8_t>, [](uint8_t v) { return Variant(v); });
         }}},
        {"short", {2, "i", Variant(int16_t{-999}), [](const uint8_t* b, int32_t k) {
             return decodeItems<int16_t>(b, k, same<int16_t>, [](int16_t v) { return Variant(v); });
         }}},
        {"ushort", {2, "L", Variant(int16_t{-999}), [](const uint8_t* b, int32_t k) {
             // Array elements all widen to 32 bits, but a scalar stays 16-bit when it fits. Stored
             // 40000 loads as -25536, and adding 65536 restores it; a scalar 5 remains an int16_t.
             return decodeItems<int16_t>(
                 b, k, [](int16_t v) { return static_cast<int32_t>(static_cast<uint16_t>(v)); },
                 [](int16_t v) { return v >= 0 ? Variant(v) : Variant(static_cast<int32_t>(v) + 65536); });
         }}},
        {"long", {4, "L", Variant(int16_t{-999}), [](const uint8_t* b, int32_t k) {
             return decodeItems<int32_t>(b, k, same<int32_t>, [](int32_t v) { return Variant(v); });
         }}},
        {"ulong", {4, "r", Variant(int16_t{-999}), [](const uint8_t* b, int32_t k) {
             // Same scheme one size up, with double as the wide type because it holds every
             // unsigned 32-bit value exactly. Loaded -1 becomes 4294967295.
             return decodeItems<int32_t>(
                 b, k, [](int32_t v) { return v >= 0 ? double(v) : double(v) + kTwo32; },
                 [](int32_t v) { return v >= 0 ? Variant(v) : Variant(double(v) + kTwo32); });
         }}},
        {"single", {4, "single", Variant(-999.999), [](const uint8_t* b, int32_t k) {
             return decodeItems<float>(b, k, same<float>, [](float v) { return Variant(v); });
         }}},
        {"double", {8, "r", Variant(-999.999), [](const uint8_t* b, int32_t k) {
             return decodeItems<double>(b, k, same<double>, [](double v) { return Variant(v); });
         }}},
        {"currency", {8, "currency", Variant(-999.999), [](const uint8_t* b, int32_t k) {
             // The stored 64-bit integer goes into Currency unchanged; no scaling happens here.
             auto cy = [](int64_t v) { return runtime::Currency{v}; };
             return decodeItems<int64_t>(b, k, cy, [cy](int64_t v) { return Variant(cy(v)); });
         }}},
        {"data", {8, "data", Variant(-999.999), [](const uint8_t* b, int32_t k) {
             auto date = [](double v) { return runtime::Date{v}; };
             return decodeItems<double>(b, k, date, [date](double v) { return Variant(date(v)); });
         }}},
    };
    for (const auto& [key, precision] : table)
        if (key == name) return &precision;
    // fread turns this into a default result: Count 0 and an empty Kind.
    return nullptr;
}

// "char": signed bytes. n <= 1 gives the single-value form (kind "b"), n >= 2 always an array of
// 16-bit values (kind "i"), even when only one byte remains.
ReadResult decodeChar(const std::vector<uint8_t>& bytes, int32_t k, int32_t n) {
    // Byte 200 becomes 200 - 256 = -56.
    auto signedByte = [](uint8_t b) { return static_cast<int16_t>(b < 128 ? b : b - 256); };
    if (k <= 0) return {0, runtime::Variant(int16_t{-999}), "b"};
    // Tests the number requested, not the number read, so the form of the result is known before
    // the call.
    if (n <= 1) {
        const uint8_t b = bytes[0];
        // The scalar's type depends on its value: 65 stays an unsigned byte, while 200 becomes the
        // 16-bit value -56.
        return {1, b < 128 ? runtime::Variant(b) : runtime::Variant(signedByte(b)), "b"};
    }
    std::vector<int16_t> items(static_cast<size_t>(k));
    // Stops at k because the buffer is longer than the data if the file shrank before the read.
    std::transform(bytes.begin(), bytes.begin() + k, items.begin(), signedByte);
    return {k, runtime::Array::of(std::move(items)), "i"};
}

// ---- fwrite ----

// The element type an array must have for each precision name of the array form.
std::optional<runtime::ElemType> arrayElemType(const std::string& precision) {
    using runtime::ElemType;
    static const std::array<std::pair<const char*, ElemType>, 8> names = {{
        {"double", ElemType::Double}, {"string", ElemType::String}, {"byte", ElemType::Byte},
        {"integer", ElemType::Integer}, {"long", ElemType::Long}, {"currency", ElemType::Currency},
        {"data", ElemType::Date}, {"single", ElemType::Single},
    }};
    for (const auto& [name, type] : names)
        if (precision == name) return type;
    return std::nullopt;
}

int32_t writeBytes(OpenFile& file, const std::vector<uint8_t>& bytes) {
    return static_cast<int32_t>(file.write(bytes));
}

}  // namespace

int16_t openInputFile(const std::string& name, std::string_view defaultExtension, std::string_view heading,
                      std::string_view detail) {
    return openExisting(withDefaultExtension(name, defaultExtension), Access::Read, heading, detail);
}

// Modes are matched exactly, including case. "rb" also allows writing where permissions let it.
// "wb+" needs an existing file and keeps its contents but starts at position 1, so appending needs
// a seek to the end first. "wb" empties or creates the file; "wr" creates it if missing and keeps
// what is there. Only the modes that need an existing file show a message when opening fails.
int16_t fopen(const std::string& name, const std::string& mode) {
    const std::string_view heading = "Error using fopen.";
    if (mode == "rb")
        return openExisting(name, Access::ReadWrite, heading, " Cannot open specifid file for input because file not exist.");
    if (mode == "wb+")
        return openExisting(name, Access::Write, heading, " Cannot open specifid file for Add because file not exist.");
    if (mode == "wb") return openFile(name, Access::Write, true, true);
    if (mode == "wr") return openFile(name, Access::ReadWrite, true);
    runtime::showMessage("mode must be 'rb', or 'wr' or  'wb' , or 'wb+'");
    return -1;
}

ReadResult fread(int16_t fid, int32_t n, const std::string& precision) {
    // Holding the shared pointer keeps the descriptor open for the whole call, even if the number
    // is closed meanwhile.
    const auto file = fileByNumber(fid);
    const int64_t length = file->length();
    const int64_t start = file->position();
    // The position just after the last byte already counts as past the end, so reading on after an
    // exact full read, or from an empty file, gives -1. Count 0 instead means that n was not
    // positive or that less than one item remained.
    if (start > length) {
        showFileError("Error using fread", "Empty matrix: out of file size");
        return {-1, runtime::Variant(int16_t{0}), ""};
    }
    const bool isChar = precision == "char";
    // Unlike fwrite, the name is not lowercased here, so "Short" is unknown.
    const Precision* p = isChar ? nullptr : findPrecision(precision);
    if (!isChar && !p) return {};

    const int size = isChar ? 1 : p->size;
    // With length 10 and start 4, rest is 7; asking for five shorts (10 bytes) gives k = 3 and
    // leaves the last byte unread. The product is taken in 64 bits so that a large n cannot
    // overflow it.
    const int64_t rest = length - start + 1;
    // A trailing partial item is never read.
    int64_t k = rest >= int64_t{n} * size ? n : rest / size;
    // A negative n passes through k, and the clamp keeps it from becoming a huge buffer size.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(k, 0) * size));
    if (k > 0) {
        k = static_cast<int64_t>(file->read(bytes)) / size;  // the file may have shrunk meanwhile
        // Puts the position back on an item boundary in case the read ended inside an item.
        file->setPosition(start + k * size);
    }
    const auto count = static_cast<int32_t>(k);
    if (isChar) return decodeChar(bytes, count, n);
    if (count <= 0) return {0, p->nothingRead, p->kind};
    return {count, p->decode(bytes.data(), count), p->kind};
}

SeekResult fseek(int16_t fid, int64_t offset, const std::string& origin) {
    const auto file = fileByNumber(fid);
    const std::string from = asciiLowerCase(origin);
    const int64_t length = file->length();
    const int64_t p = file->position();
    int64_t target;
    if (from == "seek_set") {
        // Offsets count from 0 and positions from 1, so offset 0 means position 1.
        target = offset + 1;
    } else if (from == "seek_cur") {
        target = p + offset;
    } else if (from == "seek_end") {
        // Offset 0 gives the place just after the last byte, where a write appends. With length
        // 100, offset -10 gives 91.
        target = length + offset + 1;
    } else {
        showFileError("Error using fseek", "The third operand must be SEEK_SET or SEEK_CUR or SEEK_END ");
        return {-1, p};
    }
    // A refused seek leaves the file where it was, although the computed target is returned.
    if (target < 1 || target > length + 1) return {-1, target};
    file->setPosition(target);
    return {0, target};
}

int32_t fwrite(int16_t fid, const runtime::Variant& data, const std::string& precision) {
    const auto file = fileByNumber(fid);
    const std::string prec = asciiLowerCase(precision);
    // Text that reads as a number counts as one, so "12" can be written under a numeric precision.
    const bool numeric = data.isNumber() || (data.isString() && data.isNumeric());

    // Must come before the numeric branch, or numbers meant to be written as text would be encoded
    // as binary values.
    if (prec == "_string") {
        if (!data.isString() && !data.isNumber()) return 0;
        return writeBytes(*file, textToSingleByte(data.toText()));
    }
    if (data.isArray()) {
        const runtime::Array& array = data.array();
        const auto wanted = arrayElemType(prec);
        // No conversion between element types: an Integer array under "long" writes nothing and
        // returns 0.
        if (!wanted || array.elemType() != *wanted) return 0;
        return writeBytes(*file, encodeArray(array));
    }
    if (data.isObject()) {
        const auto bytes = matrixObjectBytes(data.object().get(), prec);
        return bytes ? writeBytes(*file, *bytes) : 0;
    }
    if (numeric) {
        const auto bytes = encodeNumber(data.toDouble(), prec, false);
        // Success is 1 item whatever its width, and a partly written number counts as 0.
        return bytes && file->write(*bytes) == bytes->size() ? 1 : 0;
    }
    return 0;
}

}  // namespace soundio
