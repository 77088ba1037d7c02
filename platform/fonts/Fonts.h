#pragma once
// The user's fonts: where they live, whether a face or a font file is there, copying a font in,
// and refreshing the font cache so that programs started afterwards find it.
#include <optional>
#include <string>
#include <string_view>

namespace platform::fonts {

// $XDG_DATA_HOME/fonts, else ~/.local/share/fonts.
std::string userFontsFolder();

// The path of the file `name` in `folder`, letter case ignored ("Digit.ttf" finds "digit.TTF").
std::optional<std::string> findFile(const std::string& folder, std::string_view name);

// Whether the font system knows a face of this family.
bool faceKnown(std::string_view family);

// Copies `source` into `folder` as `name`, replacing a file there and creating the folder; on
// failure returns false and says why in `error`.
bool copyInto(const std::string& source, const std::string& folder, std::string_view name, std::string& error);

// Rebuilds the font cache of `folder` (fc-cache); false when that fails or takes over 30 s.
bool refreshCache(const std::string& folder);

}  // namespace platform::fonts
