/*
 * Puts one colour skin on the main window and its three panels and stores the skin's name. setSkin
 * turns each part and skin into a picture number with listNumber and asks the main window's image
 * list for it. The list draws a missing picture by turning the number back into part and skin
 * through listEntry, then keeps it for later calls. The numbering is therefore held in listNumber
 * alone, and both directions follow a change made there.
 */
#include "velmora/app/Skins.h"

#include "art/MainArt.h"
#include "shared/StoreEntries.h"
#include "velmora/app/FrmMain.h"

namespace velmora {

namespace {

// Where each skinned picture lies in the image list: the backgrounds by skin, then threes.
int listNumber(art::SkinPart part, int skin) {
    // Rows are main, down, left and right; columns are the skins. The table is needed because the
    // order is uneven: the right panel comes before the left in BLUE (3, 4) but after it in YELLOW
    // (7, 8) and PURPLE (11, 12).
    static constexpr int kBackgrounds[4][3] = {{1, 5, 9}, {2, 6, 10}, {4, 7, 11}, {3, 8, 12}};
    switch (part) {
        case art::SkinPart::Main: return kBackgrounds[0][skin];
        case art::SkinPart::DownPanel: return kBackgrounds[1][skin];
        case art::SkinPart::LeftPanel: return kBackgrounds[2][skin];
        case art::SkinPart::RightPanel: return kBackgrounds[3][skin];
        case art::SkinPart::DefaultButton: return 13 + skin;
        case art::SkinPart::PlayInput: return 16 + skin;
        case art::SkinPart::PlayOutput: return 19 + skin;
        case art::SkinPart::LoopOff: return 22 + skin;
        case art::SkinPart::WavSource: return 25 + skin;
        case art::SkinPart::CdSource: return 28 + skin;
        case art::SkinPart::StopPlay: return 31 + skin;
        case art::SkinPart::SourceTitle: return 34 + skin;
    }
    // No picture has the number 0: in picture() it would become a huge index, and at() would
    // throw.
    return 0;
}

// The part and skin (0 BLUE, 1 YELLOW, 2 PURPLE) of picture `number`.
std::pair<art::SkinPart, int> listEntry(int number) {
    // Finds the entry by trying the parts up to SourceTitle with each skin: 27 matches WavSource
    // with skin 2, as 25 + 2. A part placed after SourceTitle in the enum would not be found.
    for (int p = 0; p <= static_cast<int>(art::SkinPart::SourceTitle); ++p)
        for (int skin = 0; skin < 3; ++skin)
            if (listNumber(static_cast<art::SkinPart>(p), skin) == number) return {static_cast<art::SkinPart>(p), skin};
    return {art::SkinPart::Main, 0};
}

void setSkin(FrmMain& main, SkinName skin) {
    shared::writeText(shared::entry::Skin, skinText(skin));
    // The enum value is used as the column and offset in listNumber, so the order of SkinName must
    // stay BLUE, YELLOW, PURPLE.
    const int s = static_cast<int>(skin);
    const auto pic = [&](art::SkinPart part) -> const QPixmap& {
        return main.ImageFrmaeSkin().picture(listNumber(part, s));
    };
    main.PicForm = pic(art::SkinPart::Main).toImage();
    main.ImgMAIN.setPicture(pic(art::SkinPart::Main));
    FrmDown& down = main.frmDown();
    down.Picture1.setPicture(pic(art::SkinPart::DownPanel));
    down.ImgDefaultMv.setPicture(pic(art::SkinPart::DefaultButton));
    FrmLeft& left = main.frmLeft();
    left.Picture1.setPicture(pic(art::SkinPart::LeftPanel));
    left.ChkPI.setPicture(pic(art::SkinPart::PlayInput));
    left.ChkPO.setPicture(pic(art::SkinPart::PlayOutput));
    left.ImgLoopDn.setPicture(pic(art::SkinPart::LoopOff));
    left.ChkStopIn.setPicture(pic(art::SkinPart::StopPlay));
    left.ChkStopOut.setPicture(pic(art::SkinPart::StopPlay));
    FrmRight& right = main.frmRight();
    right.Image6.setPicture(pic(art::SkinPart::RightPanel));
    right.ChkWave.setPicture(pic(art::SkinPart::WavSource));
    right.ChkCD.setPicture(pic(art::SkinPart::CdSource));
    right.ImgType.setPicture(pic(art::SkinPart::SourceTitle));
}

}  // namespace

const QPixmap& SkinImageList::picture(int number) const {
    // The references handed out stay valid as long as the list, since the array never moves its
    // slots.
    QPixmap& slot = pictures_.at(static_cast<size_t>(number - 1));
    if (slot.isNull()) {
        const auto [part, skin] = listEntry(number);
        slot = QPixmap::fromImage(art::skinPicture(part, art::kSkins[skin]));
    }
    return slot;
}

std::string_view skinText(SkinName skin) {
    switch (skin) {
        case SkinName::YELLOW: return "YELLOW";
        case SkinName::PURPLE: return "PURPLE";
        case SkinName::BLUE: break;
    }
    // A value outside the enum also ends here and reads as BLUE.
    return "BLUE";
}

void SetBlueSkin(FrmMain& main) { setSkin(main, SkinName::BLUE); }
void SetYellowSkin(FrmMain& main) { setSkin(main, SkinName::YELLOW); }
void SetPurpleSkin(FrmMain& main) { setSkin(main, SkinName::PURPLE); }

}  // namespace velmora
