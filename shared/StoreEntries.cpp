#include "shared/StoreEntries.h"

#include <array>

#include "platform/store/SettingsStore.h"
#include "runtime/NumberText.h"

namespace shared {

namespace {
constexpr std::array kEntries{
    entry::Mode, entry::Stop, entry::Status, entry::Fs, entry::Ch, entry::Bt, entry::QP, entry::QT,
    entry::Skin, entry::SonbraNotifySize, entry::EndAnal, entry::Msg4, entry::Msg6, entry::Msg7,
    entry::Msg9, entry::Msg66, entry::SonbraHandle, entry::PlotraHandle, entry::CdPlayerHandle,
    entry::MainLeft, entry::MainTop, entry::MainWidth, entry::PlotraLeft, entry::PlotraTop, entry::PlotraWidth,
};

std::string_view fallbackOf(const StoreEntry& e, std::optional<std::string_view> fallback) {
    return fallback ? *fallback : e.fallback;
}

// A numeric read: the stored text if it converts, else the reader's default.
template <class T, class Parse>
T readNumber(const StoreEntry& e, std::optional<std::string_view> fallback, Parse parse) {
    const std::string_view def = fallbackOf(e, fallback);
    if (auto v = parse(readText(e, def))) return static_cast<T>(*v);
    if (auto v = parse(def)) return static_cast<T>(*v);
    return T{};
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

void writeText(const StoreEntry& e, std::string_view value) {
    platform::SettingsStore::user().write(e.app, e.section, e.key, value);
}

void writeInt(const StoreEntry& e, int64_t value) { writeText(e, runtime::formatInteger(value)); }

void writeReal(const StoreEntry& e, double value, int significant) {
    writeText(e, runtime::formatReal(value, significant));
}

}  // namespace shared
