#include "velmora/soundio/wavfile/MatrixWrite.h"

#include "runtime/Array.h"
#include "velmora/matrix/core/MatrixObject.h"
#include "velmora/soundio/wavfile/ValueEncoding.h"

namespace soundio {

namespace {

// The values of a one-row matrix, or of every column in turn; the accessors check each index
// against the array's real extent, whatever size1 and size2 claim.
std::vector<double> valuesColumnByColumn(const matrix::MatrixObject& m, const runtime::Array& all) {
    std::vector<double> values;
    if (m.size1 == 1) {
        for (int32_t j = 1; j <= m.size2; ++j) values.push_back(all.get(j).toDouble());
        return values;
    }
    for (int32_t j = 1; j <= m.size2; ++j)
        for (int32_t i = 1; i <= m.size1; ++i) values.push_back(all.get(i, j).toDouble());
    return values;
}

}  // namespace

std::optional<std::vector<uint8_t>> matrixObjectBytes(const runtime::Object* object, const std::string& precision) {
    const auto* m = dynamic_cast<const matrix::MatrixObject*>(object);
    if (!m) return std::nullopt;
    const std::string& tag = m->TypeOfMatrix;
    if (tag != "s" && tag != "r" && tag != "L") return std::nullopt;

    const runtime::Variant all = m->GetRealAll();
    if (!all.isArray()) return std::nullopt;
    if (tag == "s") {
        if (all.array().elemType() != runtime::ElemType::String) return std::nullopt;
        return encodeArray(all.array());
    }
    // Convert everything before anything is written, so a value that does not fit writes nothing.
    std::vector<uint8_t> out;
    for (double v : valuesColumnByColumn(*m, all.array())) {
        const auto bytes = encodeNumber(v, precision, true);
        if (!bytes) return std::nullopt;
        out.insert(out.end(), bytes->begin(), bytes->end());
    }
    return out;
}

}  // namespace soundio
