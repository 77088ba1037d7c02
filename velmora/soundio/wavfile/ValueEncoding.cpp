/*
 * Turns numbers and whole arrays into the little-endian bytes that go into a file. encodeNumber
 * picks the width from a precision name given at run time, while encodeArray picks it from the
 * array's element type.
 */
#include "velmora/soundio/wavfile/ValueEncoding.h"

#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "velmora/soundio/wavfile/ByteCoding.h"
#include "velmora/soundio/wavfile/SingleByteText.h"

namespace soundio {

std::optional<std::vector<uint8_t>> encodeNumber(double value, const std::string& precision, bool singleAllowed) {
    std::vector<uint8_t> out;
    if (precision == "uchar") {
        const double r = runtime::roundHalfEven(value);
        // Rounding comes first, so 255.4 is stored as 255 but 255.5 becomes 256 and throws. The
        // negated test also catches NaN, for which both comparisons are false.
        if (!(r >= 0 && r <= 255)) throw runtime::Error(runtime::ErrOverflow);
        out.push_back(static_cast<uint8_t>(r));
    } else if (precision == "short") {
        appendLittleEndian(out, runtime::toInt16(value));
    } else if (precision == "long") {
        appendLittleEndian(out, runtime::toInt32(value));
    } else if (precision == "double") {
        appendLittleEndian(out, value);
    } else if (precision == "single" && singleAllowed) {
        appendLittleEndian(out, static_cast<float>(value));
    } else {
        // An unknown name is reported by an empty optional, unlike a value out of range, which
        // throws.
        return std::nullopt;
    }
    return out;
}

std::vector<uint8_t> encodeArray(const runtime::Array& array) {
    std::vector<uint8_t> out;
    // The visitor is instantiated per storage type and the branches are chosen at compile time, so
    // a new element type that matches none of them would add no bytes and give no error.
    std::visit(
        [&out](const auto& items) {
            using Elem = typename std::decay_t<decltype(items)>::value_type;
            for (const auto& item : items) {
                if constexpr (std::is_same_v<Elem, std::string>) {
                    const auto bytes = textToSingleByte(item);
                    out.insert(out.end(), bytes.begin(), bytes.end());
                } else if constexpr (std::is_same_v<Elem, runtime::Currency>) {
                    // Writes the stored scaled number as it is, not the currency value converted
                    // to a double.
                    appendLittleEndian(out, item.scaled);
                } else if constexpr (std::is_same_v<Elem, runtime::Date>) {
                    appendLittleEndian(out, item.days);
                } else if constexpr (std::is_arithmetic_v<Elem>) {
                    appendLittleEndian(out, item);
                }
            }
        },
        array.storage());
    return out;
}

}  // namespace soundio
