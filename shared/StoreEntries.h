#pragma once
// Every settings-store entry the programs share, with the default and the conversion its readers
// use, and typed reads and writes over the user's store.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shared {

enum class Conversion { Text, Int16, Int32, Real64 };

struct StoreEntry {
    std::string_view app;
    std::string_view section;
    std::string_view key;
    std::string_view fallback;  // the readers' default text
    Conversion conversion;      // how readers convert the text
};

inline constexpr std::string_view kAppQOR = "QOR";
inline constexpr std::string_view kAppVelmorex = "Velmorex";
inline constexpr std::string_view kOn = "ON";
inline constexpr std::string_view kOff = "OFF";

namespace entry {
// QOR / "Velmora": the run settings.
inline constexpr StoreEntry Mode{kAppQOR, "Velmora", "Mode", "OFF", Conversion::Text};
inline constexpr StoreEntry Stop{kAppQOR, "Velmora", "STOP", "OFF", Conversion::Text};
inline constexpr StoreEntry Status{kAppQOR, "Velmora", "Status", "", Conversion::Text};
inline constexpr StoreEntry Fs{kAppQOR, "Velmora", "Fs", "22050", Conversion::Int32};
inline constexpr StoreEntry Ch{kAppQOR, "Velmora", "Ch", "2", Conversion::Int16};
inline constexpr StoreEntry Bt{kAppQOR, "Velmora", "Bt", "16", Conversion::Int16};
inline constexpr StoreEntry QP{kAppQOR, "Velmora", "QP", "1", Conversion::Real64};
inline constexpr StoreEntry QT{kAppQOR, "Velmora", "QT", "1", Conversion::Real64};
inline constexpr StoreEntry Skin{kAppQOR, "Velmora", "SKIN", "BLUE", Conversion::Text};
inline constexpr StoreEntry SonbraNotifySize{kAppQOR, "Velmora", "lSonbraNotifySize", "0", Conversion::Int32};
inline constexpr StoreEntry EndAnal{kAppQOR, "Velmora", "EndAnal", "", Conversion::Text};
// QOR / "Quillbeat": the message box form's "do not show again" flags.
inline constexpr StoreEntry Msg4{kAppQOR, "Quillbeat", "Msg4", "0", Conversion::Text};
inline constexpr StoreEntry Msg6{kAppQOR, "Quillbeat", "Msg6", "0", Conversion::Text};
inline constexpr StoreEntry Msg7{kAppQOR, "Quillbeat", "Msg7", "0", Conversion::Text};
inline constexpr StoreEntry Msg9{kAppQOR, "Quillbeat", "Msg9", "0", Conversion::Text};
inline constexpr StoreEntry Msg66{kAppQOR, "Quillbeat", "Msg66", "0", Conversion::Text};
// Velmorex: published window handles (0 = no window) and window positions in twips.
inline constexpr StoreEntry SonbraHandle{kAppVelmorex, "SonbraH", "hw", "0", Conversion::Int32};
inline constexpr StoreEntry PlotraHandle{kAppVelmorex, "MainDown", "hw", "0", Conversion::Int32};
inline constexpr StoreEntry CdPlayerHandle{kAppVelmorex, "MainTop", "hw", "0", Conversion::Int32};
inline constexpr StoreEntry MainLeft{kAppVelmorex, "MainLeft", "Left", "0", Conversion::Real64};
inline constexpr StoreEntry MainTop{kAppVelmorex, "MainTop", "Top", "0", Conversion::Real64};
inline constexpr StoreEntry MainWidth{kAppVelmorex, "MainTop", "Width", "0", Conversion::Real64};
inline constexpr StoreEntry PlotraLeft{kAppVelmorex, "MainLeftDown", "Left", "-8000", Conversion::Int32};
inline constexpr StoreEntry PlotraTop{kAppVelmorex, "MainTopDown", "Top", "-8000", Conversion::Int32};
inline constexpr StoreEntry PlotraWidth{kAppVelmorex, "MainTopDown", "Width", "-8000", Conversion::Int32};
}  // namespace entry

// The whole table, in the order above.
std::span<const StoreEntry> allEntries();

// Reads take the entry's default unless the reader names its own. A numeric read of a text that
// is not a number (or does not fit) gives the default; integers round halves to even.
std::string readText(const StoreEntry& e, std::optional<std::string_view> fallback = std::nullopt);
int16_t readInt16(const StoreEntry& e, std::optional<std::string_view> fallback = std::nullopt);
int32_t readInt32(const StoreEntry& e, std::optional<std::string_view> fallback = std::nullopt);
double readReal(const StoreEntry& e, std::optional<std::string_view> fallback = std::nullopt);

// Several entries as they stood at one moment, each missing one as its own default, for one look
// at the store; the numeric conversions below turn each text as the typed reads do.
void readTexts(std::span<const StoreEntry> entries, std::span<std::string> into);
template <std::size_t N>
std::array<std::string, N> readTexts(const std::array<StoreEntry, N>& entries) {
    std::array<std::string, N> texts;
    readTexts(entries, texts);
    return texts;
}
double realOf(const StoreEntry& e, std::string_view text);

void writeText(const StoreEntry& e, std::string_view value);
void writeInt(const StoreEntry& e, int64_t value);
// Reals with 15 significant digits (64-bit values) or 7 (32-bit values such as twips).
void writeReal(const StoreEntry& e, double value, int significant = 15);

}  // namespace shared
