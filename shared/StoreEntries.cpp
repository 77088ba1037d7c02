/*
 * Reads and writes the shared settings by table entry, as text in the user's store. A typed read
 * fetches the text through readText and hands it to a parser in convert; a typed write formats the
 * value and goes through writeText. The entry supplies the place in the store and a default, which
 * the single reads let a caller replace.
 */
#include "shared/StoreEntries.h"

#include <array>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "runtime/NumberText.h"

namespace shared {

namespace {
// Keep this in the order of the definitions in the header, and add a new entry here by hand, since
// allEntries returns just this list.
constexpr std::array kEntries{
    entry::Mode, entry::Stop, entry::Status, entry::Fs, entry::Ch, entry::Bt, entry::QP, entry::QT,
    entry::Skin, entry::SonbraNotifySize, entry::EndAnal, entry::Msg4, entry::Msg6, entry::Msg7,
    entry::Msg9, entry::Msg66, entry::SonbraHandle, entry::PlotraHandle, entry::CdPlayerHandle,
    entry::MainLeft, entry::MainTop, entry::MainWidth, entry::PlotraLeft, entry::PlotraTop, entry::PlotraWidth,
};

std::string_view fallbackOf(const StoreEntry& e, std::optional<std::string_view> fallback) {
    return fallback ? *fallback : e.fallback;
}

// A numeric value: the stored text if it converts, else the reader's default.
template <class T, class Parse>
T convert(std::string_view text, std::string_view def, Parse parse) {
    // For Fs, a stored "abc" does not parse, so the default "22050" is tried and 22050 comes back;
    // a default that does not parse either gives 0.
    if (auto v = parse(text)) return static_cast<T>(*v);
    if (auto v = parse(def)) return static_cast<T>(*v);
    return T{};
}

template <class T, class Parse>
T readNumber(const StoreEntry& e, std::optional<std::string_view> fallback, Parse parse) {
    const std::string_view def = fallbackOf(e, fallback);
    // def serves twice: readText gets it for a missing entry, and convert falls back on it for a
    // text that does not parse.
    return convert<T>(readText(e, def), def, parse);
}
}  // namespace

std::span<const StoreEntry> allEntries() { return kEntries; }

std::string readText(const StoreEntry& e, std::optional<std::string_view> fallback) {
    return platform::SettingsStore::user().read(e.app, e.section, e.key, fallbackOf(e, fallback));
}

int16_t readInt16(const StoreEntry& e, std::optional<std::string_view> fallback) {
    return readNumber<int16_t>(e, fallback, runtime::parseInt16);
}

int32_t readInt32(const StoreEntry& e, std::optional<std::string_view> fallback) {
    return readNumber<int32_t>(e, fallback, runtime::parseInt32);
}

double readReal(const StoreEntry& e, std::optional<std::string_view> fallback) {
    return readNumber<double>(e, fallback, runtime::parseDecimal);
}

// One read call takes all the keys, so that the texts belong together; separate reads could
// straddle a change by another program.
void readTexts(std::span<const StoreEntry> entries, std::span<std::string> into) {
    std::vector<platform::SettingsStore::Key> keys;
    keys.reserve(entries.size());
    for (const StoreEntry& e : entries) keys.push_back({e.app, e.section, e.key, e.fallback});
    platform::SettingsStore::user().read(keys, into);
}

double realOf(const StoreEntry& e, std::string_view text) {
    return convert<double>(text, e.fallback, runtime::parseDecimal);
}

void writeText(const StoreEntry& e, std::string_view value) {
    platform::SettingsStore::user().write(e.app, e.section, e.key, value);
}

void writeInt(const StoreEntry& e, int64_t value) { writeText(e, runtime::formatInteger(value)); }

void writeReal(const StoreEntry& e, double value, int significant) {
    writeText(e, runtime::formatReal(value, significant));
}

}  // namespace shared
