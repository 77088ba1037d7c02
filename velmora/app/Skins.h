#pragma once
// The three colour skins. A skin puts its pictures from the main window's image list on the
// skinned controls of the main window and the panels, and publishes its name as "SKIN" so the
// player shows the same colour. The window outline stays the one made at load.
#include <QPixmap>
#include <array>
#include <string_view>

namespace velmora {

class FrmMain;

// The image list of the skins: 36 pictures, numbered from 1. Pictures 1 to 12 are the four large
// backgrounds of each skin, 13 to 36 come in threes (BLUE, YELLOW, PURPLE). Each is drawn when it
// is first asked for, so a start draws only the skin it shows.
class SkinImageList {
public:
    const QPixmap& picture(int number) const;  // 1 to 36

private:
    mutable std::array<QPixmap, 36> pictures_;
};

enum class SkinName { BLUE, YELLOW, PURPLE };
std::string_view skinText(SkinName skin);

void SetBlueSkin(FrmMain& main);
void SetYellowSkin(FrmMain& main);
void SetPurpleSkin(FrmMain& main);

}  // namespace velmora
