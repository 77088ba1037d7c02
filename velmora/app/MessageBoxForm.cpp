/*
 * Shows a message box with up to three buttons, a help page and an optional check that stores a
 * flag, and reports the answer by setting a property on the caller. MesgBox fills the form and
 * runs it modally, and Button_Click then sets "Message" on the object kept in g_oMsgBoxCaller
 * before it closes the form. ShowDialog uses the same form for a folder choice and sets a path
 * property instead. Closing goes through done, which puts back the pointer saved at construction.
 */
#include "velmora/app/MessageBoxForm.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>

#include "art/PageArt.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "shared/StoreEntries.h"

namespace velmora {

// One variable serves all boxes, so the latest call decides who gets the answer. A QPointer turns
// null when its object is destroyed, and an answer after that is dropped.
QPointer<QObject> g_oMsgBoxCaller;

using ui::pixelRect;

namespace {

QPixmap background(int buttons) { return QPixmap::fromImage(art::messageBackground(buttons)); }

// Null means the kind has no text of its own; showHelp then leaves the label as it is.
const char* helpText(int16_t kind) {
    switch (kind) {
        case 2:
            return "   You should export job's done files before continuing this action. In any case - this action "
                   "will not harms or affects the source's file origin.";
        case 3:
            return "   System has detected that some Done Files did not properly saved before the last action. It is "
                   "strongly recommended to save them now to avoid missing those Done Files data.";
        case 5: return "   You should export done files before continuing this action.";
        case 6:
        case 66:
            return "   You should export the related done files before continuing this action. In any case - this "
                   "action will not harms or affects the source's file origin.";
        case 7:
            return "   You should export ALL current job's done files before continuing this action. In any case - "
                   "this action will not harms or affects the source's file origin.";
        case 10:
            return "   You should check if file's format or recording quality is follows the Quillbeat requirements. "
                   "To view WAVE file format go to the DETAIL label at the File's property window.";
        default: return nullptr;
    }
}

// Kinds 2 and 4 share one entry, so a tick in either counts for both, while 6 and 66 share a help
// text but keep separate flags. Null means that the check is not stored.
const shared::StoreEntry* flagEntry(int16_t kind) {
    switch (kind) {
        case 2:
        case 4: return &shared::entry::Msg4;
        case 6: return &shared::entry::Msg6;
        case 7: return &shared::entry::Msg7;
        case 9: return &shared::entry::Msg9;
        case 66: return &shared::entry::Msg66;
        default: return nullptr;
    }
}

}  // namespace

frmMessgBox::frmMessgBox(std::function<void(QDialog&)> runModal)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      Image2(this, pixelRect(0, 0, 5445, 2595), background(0)),
      Imgbackground0cmd(this, pixelRect(0, 0, 5445, 2595), background(1)),
      Imgbackground1cmd(this, pixelRect(0, 0, 5445, 2595), background(2)),
      Imgbackground2cmd(this, pixelRect(0, 0, 5445, 2595), background(3)),
      LabelHeader("ONLY ONE FILE", this),
      Label1("Message box text", this),
      Image1(this, pixelRect(4770, 180, 480, 480)),
      Check1(this),
      Label2("Don't show this message again in the future", this),
      FraHelp(this),
      lblHelp(&FraHelp),
      cmdExitHelp("Exit", &FraHelp),
      runModal_(std::move(runModal)) {
    setFixedSize(ui::toPixels(5430), ui::toPixels(2565));
    // Only the plain Image2 shows until MesgBox picks the background that fits the number of
    // buttons.
    for (ui::Picture* b : {&Imgbackground0cmd, &Imgbackground1cmd, &Imgbackground2cmd}) b->hide();
    LabelHeader.setGeometry(pixelRect(1695, 305, 2780, 435));
    QFont bold("DejaVu Sans");
    bold.setBold(true);
    LabelHeader.setFont(bold);
    LabelHeader.setStyleSheet("color: rgb(0, 0, 128); background: rgb(200, 225, 255);");
    Label1.setGeometry(pixelRect(1575, 825, 3585, 1290));
    Label1.setWordWrap(true);
    Label1.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1.setStyleSheet("background: white;");
    const int designTops[3] = {920, 1380, 1830};
    for (int i = 0; i < 3; ++i) {
        Button[i] = new QPushButton(this);
        Button[i]->setGeometry(pixelRect(270, designTops[i], 1095, 330));
        QObject::connect(Button[i], &QPushButton::clicked, [this, i] { Button_Click(i); });
    }
    Check1.setGeometry(pixelRect(1605, 2265, 195, 210));
    QObject::connect(&Check1, &QCheckBox::toggled, [this] { Check1_Click(); });
    Label2.setGeometry(pixelRect(1875, 2220, 3285, 285));
    // A QLabel has no clicked signal, so eventFilter catches the mouse release on the text.
    Label2.installEventFilter(this);
    // The help frame starts below the form's lower edge, at 2850 against a height of 2565, and
    // showHelp moves it up to 0.
    FraHelp.setGeometry(pixelRect(0, 2850, 5415, 2565));
    FraHelp.setAutoFillBackground(true);
    FraHelp.setStyleSheet("QFrame { background: rgb(192, 192, 192); }");
    lblHelp.setGeometry(pixelRect(135, 150, 5160, 1755));
    lblHelp.setWordWrap(true);
    lblHelp.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHelp.setStyleSheet("background: white;");
    cmdExitHelp.setGeometry(pixelRect(2055, 2040, 1320, 375));
    QObject::connect(&cmdExitHelp, &QPushButton::clicked, [this] { cmdExitHelp_Click(); });
    FraHelp.hide();
    Form_Load();
}

frmMessgBox::~frmMessgBox() = default;

// QDialog's accept, reject and title-bar close end here as well, so the pointer is restored
// whichever way the box is closed.
void frmMessgBox::done(int result) {
    // Form_Unload: the screen's pointer as it was when the form loaded.
    ui::setScreenPointer(savedPointer_);
    QDialog::done(result);
}

void frmMessgBox::Form_Load() {
    savedPointer_ = ui::screenPointer();
    ui::setScreenPointer(ui::PointerKind::Default);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

// The return value is 0 whatever button was pressed; the caller reads its own "Message" property
// after the call. Closing by the title bar sets nothing, so that property keeps its earlier value.
// Without a kind, 0 is used, which has neither help text nor flag.
int32_t frmMessgBox::MesgBox(QObject* caller, const QString& header, const QString& text, int16_t icon,
                             const QString& title, const QString& button0, const QString& button1,
                             const QString& button2, bool showCheck, std::optional<int16_t> kind) {
    g_oMsgBoxCaller = caller;
    icon_ = icon;
    kind_ = kind.value_or(0);
    LabelHeader.setText(header);
    Label1.setText(text);
    setWindowTitle(title);
    const QString captions[3] = {button0, button1, button2};
    for (int i = 0; i < 3; ++i) Button[i]->setText(captions[i]);
    // Icon resources 101 to 104; other numbers have no picture.
    if (icon != 0) Image1.setPicture(QPixmap::fromImage(art::messageIcon(static_cast<int16_t>(icon + 100))));
    for (int i = 0; i < 3; ++i) Button[i]->setVisible(!captions[i].isEmpty());
    const auto backgrounds = [this](ui::Picture* shown) {
        for (ui::Picture* b : {&Imgbackground0cmd, &Imgbackground1cmd, &Imgbackground2cmd}) b->setVisible(b == shown);
    };
    const auto top = [this](int i, int twips) { Button[i]->move(Button[i]->x(), ui::toPixels(twips)); };
    // The captions decide the layout: a single button takes the middle place at 1380, two take 920
    // and 1380, and three also use 1830.
    if (button1.isEmpty() && button2.isEmpty()) {
        top(0, 1380);
        backgrounds(&Imgbackground0cmd);
    } else if (!button1.isEmpty() && button2.isEmpty()) {
        top(0, 920), top(1, 1380);
        backgrounds(&Imgbackground1cmd);
    } else if (!button1.isEmpty()) {
        top(0, 920), top(1, 1380), top(2, 1830);
        backgrounds(&Imgbackground2cmd);
    }  // a third caption without a second leaves the layout as it stands
    Label2.setVisible(showCheck);
    Check1.setVisible(showCheck);
    if (runModal_)
        runModal_(*this);
    else
        exec();
    return 0;
}

// The title does double duty: it is the window title and it selects the property to set. The first
// word found in the table's order wins, so a title with both "Done" and "Export" sets DonePath. A
// cancelled choice sets no property but still closes the form.
void frmMessgBox::ShowDialog(QObject* caller, const QString& title) {
    g_oMsgBoxCaller = caller;
    setWindowTitle(title);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (auto chosen = ui::dialogs().chooseFolder("", desktop.toStdString())) {
        QString path = QString::fromStdString(*chosen);
        // One slash is cut here and one added below, so "/a/b" and "/a/b/" both give "/a/b/", and
        // the root "/" stays "/".
        if (path.endsWith('/')) path.chop(1);
        const char* words[][2] = {{"Segment", "SegmentPath"}, {"Done", "DonePath"}, {"Target", "TargetPath"},
                                  {"Export", "ExportPath"}};
        for (const auto& [word, property] : words) {
            if (title.contains(QLatin1String(word), Qt::CaseSensitive)) {
                if (caller) caller->setProperty(property, path + '/');
                break;
            }
        }
    }
    setWindowTitle("");
    unload();
}

void frmMessgBox::unload() { done(0); }

// The property is set before unload, so the answer is already there when the modal loop ends and
// MesgBox returns.
void frmMessgBox::Button_Click(int index) {
    switch (index) {
        case 0:
            if (g_oMsgBoxCaller) g_oMsgBoxCaller->setProperty("Message", 0);
            unload();
            break;
        case 1:
            // The caption itself is the switch: with any text but "More", this button gives the
            // answer 1.
            if (Button[1]->text() == "More") {
                showHelp();
            } else {
                if (g_oMsgBoxCaller) g_oMsgBoxCaller->setProperty("Message", 1);
                unload();
            }
            break;
        case 2: showHelp(); break;
        default: unload(); break;
    }
}

void frmMessgBox::showHelp() {
    if (const char* text = helpText(kind_)) lblHelp.setText(text);
    // The frame covers the whole form and must be raised above its sibling widgets. Exit only
    // hides it, so the question is still open underneath.
    FraHelp.move(FraHelp.x(), 0);
    FraHelp.show();
    FraHelp.raise();
}

void frmMessgBox::cmdExitHelp_Click() { FraHelp.hide(); }

// The flag is written at each toggle, not on closing, so it holds however the box is closed. A
// click on Label2 gets here too, through setChecked and the toggled signal.
void frmMessgBox::Check1_Click() {
    if (const shared::StoreEntry* e = flagEntry(kind_)) shared::writeInt(*e, Check1.isChecked() ? 1 : 0);
}

void frmMessgBox::Label2_Click() { Check1.setChecked(!Check1.isChecked()); }

bool frmMessgBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &Label2 && e->type() == QEvent::MouseButtonRelease) {
        Label2_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

bool frmMessgBox::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ui::backOnTop(*this);
    return QDialog::event(e);
}

}  // namespace velmora
