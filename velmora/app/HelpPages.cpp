/*
 * Builds the five help windows from tables of texts and pictures, and moves the user between them.
 * The book makes a page the first time it is asked for and keeps it; from then on the page is only
 * shown and hidden. A page's buttons call back into the book with the page's own number, so a page
 * relies on its book being alive. The web site button first has the book ask the desktop for its
 * HTML program, then hands the address over to be opened. Both desktop steps go through
 * BrowserPorts, so other functions can stand in for them.
 */
#include "velmora/app/HelpPages.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <fstream>
#include <filesystem>

#include "art/PageArt.h"
#include "platform/ui/DroppedMap.h"
#include "platform/ui/FitText.h"
#include "platform/ui/NoAttention.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"
#include "runtime/MessageHost.h"
#include "shared/WorkFiles.h"

namespace velmora {

namespace {

using art::HelpIllustration;

// makeButton casts these values straight to art::HelpButton, so their order has to stay in step
// with that enum.
enum ButtonKind { kPrevious, kClose, kWebSite, kNext };

// One label. The place is in pixels, unlike the button row below, which is in twips.
struct Text {
    const char* text;
    QRect place;
    bool green = false;
};
// A picture's top left corner in pixels; its size comes from the image itself.
struct Illustration {
    HelpIllustration what;
    QPoint at;
};
struct PageContent {
    std::vector<Illustration> pictures;
    std::vector<Text> texts;
};

// What each page shows; texts as the program has always written them.
const PageContent& content(int page) {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const PageContent pages[5] = {
        {{{HelpIllustration::MainWindow, {16, 56}}, {HelpIllustration::SourcePanel, {500, 56}}},
         {{"Open a wave file that will be processed in the Velmora.", {330, 56, 160, 44}},
          {"Start the  Velmora process.", {330, 104, 160, 28}},
          {"Save the file that was processed to your Hard Disk in a specified location.", {330, 136, 160, 58}},
          {"Open the Sonbra screen", {330, 198, 160, 24}},
          {"Open the Help window.", {330, 226, 160, 24}},
          {"After clicking the Open button a new window will  open witch supposed to set the user's work envierment. "
           "After choosing one of those options 2 new windows will open.",
           {16, 300, 640, 48}},
          {"At first the user should click on the \"Open\" button. Then this window will open and one of the options "
           "must be pressed.",
           {16, 356, 640, 48}},
          {"Open a wave file.", {575, 120, 100, 40}},
          {"If the user choosed to press the \"WAV\" button then only 2 windows will open otherwise the CD Media "
           "Player will also be open.",
           {16, 412, 640, 48}},
          {"Open the CD media player.", {575, 200, 100, 40}}}},
        {{{HelpIllustration::TempoPanel, {16, 56}}, {HelpIllustration::PlaybackPanel, {590, 56}}},
         {{"Those Two windows  will open each time the user press \"Start\".", {16, 232, 540, 28}},
          {"Pitch slider", {345, 122, 100, 22}},
          {"Speed slider", {345, 150, 100, 22}},
          {"Graph", {345, 80, 100, 22}},
          // The panel's captions, beside the sliders as on the panel.
          {"Pitch", {252, 126, 60, 20}, true},
          {"Speed", {248, 154, 60, 20}, true},
          {"Set the pitch slider and the speed slider to the default settings.", {16, 268, 540, 28}},
          {"This window plays the original or processed file, and allow the user to repeat the track",
           {16, 304, 540, 44}},
          {"Play the original file.", {450, 92, 130, 40}},
          {"Play the processed file.", {450, 160, 130, 40}},
          {"Repeats the track over and over.", {450, 228, 130, 40}}}},
        {{{HelpIllustration::CdPlayer, {16, 56}}},
         {{"This window opens when the user clicked the \"CD\" button and and afterwards clicked \"Start\". the user "
           "should load a track from the CD and then the Velmora begins his operation.",
           {280, 56, 380, 84}},
          {"Beside the CD Media Player the Velmora opens the other two windows that we have already seen in the "
           "previous list.",
           {280, 150, 380, 60}}}},
        {{{HelpIllustration::PlayerWindow, {16, 56}}},
         {{"The Sonbra is now open after clicking on the Sonbra button.", {280, 56, 380, 44}},
          {"The Sonbra allows the user to control the sound system in his computer and make some intersting "
           "effects. ",
           {280, 110, 380, 60}}}},
        {{{HelpIllustration::EffectControls, {16, 92}}},
         {{"There are several options that we can use after opening the Sonbra screen  :", {16, 56, 640, 28}},
          {"2D  -  By choosing 2d you will hear the sound only in the right and left speakers. ", {120, 92, 540, 24}},
          {"3D  -  You can direct different sounds along different audiopaths, each with its own buffer. ",
           {120, 118, 540, 24}},
          {"PingH  -  Shift the sound from left to right and back.", {120, 144, 540, 24}},
          {"PingV  -  Shift the sound from up to down and back.", {120, 170, 540, 24}},
          {"Circle  -  Shift the sound in a circular mode.", {120, 196, 540, 24}},
          {"Fix1  -  Shift the sound in a vertical infinity shape.", {120, 222, 540, 24}},
          {"Fix2  -  Shift the sound in a horizontal infinity shape.", {120, 248, 540, 24}},
          {"Echo  -  Add an Echo effect to the sound.", {120, 274, 540, 24}},
          {"3D eff  -  Add 3D effect to the sound.", {120, 300, 540, 24}},
          // Lies over the line above; transparent, so that line still shows.
          {" ", {120, 300, 540, 24}}}},
    };
    // Page numbers start at 1: page 1 is entry 0 and page 5 is entry 4. The number is not checked
    // here.
    return pages[page - 1];
}

// The row of buttons: left of each kind and the row's top, in twips, by page.
struct Row {
    int web, next, top, closeTop;
};
// Previous and Close have the same left on every page (0 and 4050), so only their tops come from
// here. On pages 4 and 5 Close sits 16 twips above the others (7830 against 7846). Page 5 gets a
// value for Next as well, though the constructor makes no such button there.
Row buttonRow(int page) {
    if (page <= 2) return {5235, 9270, 7980, 7980};
    if (page == 3) return {5220, 9270, 7980, 7980};
    return {5220, 9240, 7846, 7830};
}

}  // namespace

// Children are stacked in the order they are made, later ones on top: title, illustrations, texts,
// the troubleshooting frame, then the buttons. Moving a block changes what covers what.
HelpPage::HelpPage(int n, HelpBook& book)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      number(n),
      book_(book) {
    setWindowTitle("Help");
    setFixedSize(ui::toPixels(10185), ui::toPixels(8925));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);
    // Without tracking, Qt reports moves only while a mouse button is held, and mouseMoveEvent
    // could not put a highlighted button back to rest as the pointer passes over the page.
    setMouseTracking(true);

    const QImage title = art::helpTitle(n);
    pictures_.push_back(std::make_unique<ui::Picture>(this, QRect((width() - title.width()) / 2, 8, title.width(),
                                                                  title.height()),
                                                      QPixmap::fromImage(title)));
    for (const Illustration& i : content(n).pictures) {
        const QImage image = art::helpIllustration(i.what);
        pictures_.push_back(
            std::make_unique<ui::Picture>(this, QRect(i.at, image.size()), QPixmap::fromImage(image)));
    }
    for (const Text& t : content(n).texts) addText(t.text, t.place, t.green ? QColor(0, 140, 0) : Qt::black);

    if (n == 3) {
        CmdTroubleshoot = new QPushButton("Troubleshoot....", this);
        CmdTroubleshoot->setGeometry(ui::pixelRect(420, 4500, 1275, 345));
        ui::fitCaption(*CmdTroubleshoot);
        FrameTrouble = new QFrame(this);
        // The frame reaches down to 4470 + 3585 = 8055 twips, past the top of the button row at
        // 7980. The buttons are made after it, so they stay visible and clickable where the two
        // overlap.
        FrameTrouble->setGeometry(ui::pixelRect(2310, 4470, 7335, 3585));
        FrameTrouble->setFrameShape(QFrame::Box);
        const char* lines[] = {"If you can not hear with the Velmora you must follow these steps:",
                               "1. Open the control panel.",
                               "2. Press system --> Hardware --> Device Manager.",
                               "3.  CD-ROM drivers.",
                               "4.  Properties.",
                               "5. Enable digital cd audio must be unmark."};
        // The six lines start at y = 12, 46, 80, 114, 148 and 182, each 24 pixels high, with 12
        // pixels free at either side.
        int y = 12;
        for (const char* line : lines) {
            auto* label = new QLabel(line, FrameTrouble);
            label->setGeometry(12, y, FrameTrouble->width() - 24, 24);
            texts.push_back(label);
            y += 34;
        }
        FrameTrouble->hide();
        QObject::connect(CmdTroubleshoot, &QPushButton::clicked, [this] { FrameTrouble->show(); });
    }

    const Row row = buttonRow(n);
    // Page 1 has no Previous and page 5 no Next. restButtons passes over a button whose resting
    // picture was never set.
    if (n > 1) previous = makeButton(kPrevious, 0, row.top);
    close = makeButton(kClose, 4050, row.closeTop);
    webSite = makeButton(kWebSite, row.web, row.top);
    if (n < 5) next = makeButton(kNext, row.next, row.top);

    // Centred on the screen, its place kept from the first; the user may move it elsewhere.
    ui::letUserMove(*this);
    ui::askNoAttention(*this);
    ui::askMapAgainWhenDropped(*this);
    // Half the window's size is taken off the screen's centre to get the top left corner. With no
    // primary screen the page is not placed here.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        ui::placeWindow(*this, screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

// The label is a child of the page, so Qt deletes it with the page; the list of texts only points
// to it.
void HelpPage::addText(const QString& text, const QRect& place, const QColor& colour) {
    auto* label = new QLabel(text, this);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    texts.push_back(label);
}

// A button is two pictures at one place. A move over the resting one swaps in the highlighted one,
// and that one carries the action, so a button acts only once it is highlighted. Both pictures are
// owned by pictures_, and the returned Button only points to them.
HelpPage::Button HelpPage::makeButton(int kind, int left, int top) {
    const auto button = static_cast<art::HelpButton>(kind);
    const QRect place = ui::pixelRect(left, top, 945, 915);
    Button b;
    pictures_.push_back(std::make_unique<ui::Picture>(this, place, QPixmap::fromImage(art::helpButton(button, false))));
    b.resting = pictures_.back().get();
    pictures_.push_back(std::make_unique<ui::Picture>(this, place, QPixmap::fromImage(art::helpButton(button, true))));
    b.highlighted = pictures_.back().get();
    b.highlighted->hide();
    for (ui::Picture* p : {b.resting, b.highlighted}) p->setPointer(ui::PointerKind::Own);
    // The lambda outlives b, which is local, so it captures copies of the two pointers. They stay
    // valid as pictures_ grows, because the vector moves the owners and not the pictures.
    ui::Picture* resting = b.resting;
    ui::Picture* highlighted = b.highlighted;
    const auto highlight = [resting, highlighted] {
        resting->hide();
        highlighted->show();
    };
    b.resting->onMouseMove = [highlight](QPoint) { highlight(); };
    // Here a click on the resting picture does what a move does: it highlights the button and does
    // not yet change the page.
    if (kind == kPrevious && number == 5) b.resting->onClick = highlight;
    switch (kind) {
        case kPrevious:
            // Hiding keeps the page object alive, so it is fine to do from the page's own click
            // handler.
            b.highlighted->onClick = [this] {
                book_.hide(number);
                book_.show(number - 1);
            };
            break;
        case kNext:
            b.highlighted->onClick = [this] {
                // The next page is shown before this one is hidden. From page 1 this means that a
                // newly made page 2 reads its place while page 1 is still on the screen.
                book_.show(number + 1);
                book_.hide(number);
            };
            break;
        case kClose: b.highlighted->onClick = [this] { book_.hide(number); }; break;
        case kWebSite: b.highlighted->onClick = [this] { book_.OpenURL(HelpBook::kWebAddress); }; break;
        default: break;
    }
    return b;
}

void HelpPage::restButtons() {
    for (Button* b : {&previous, &close, &webSite, &next}) {
        if (!b->resting) continue;
        b->resting->show();
        b->highlighted->hide();
    }
}

// The event still goes on to QWidget, so the usual handling of an activation is kept.
bool HelpPage::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ui::backOnTop(*this);
    return QWidget::event(e);
}

void HelpPage::mousePressEvent(QMouseEvent* e) { ui::dragWindow(*this, e->globalPosition().toPoint()); }

void HelpPage::mouseMoveEvent(QMouseEvent*) { restButtons(); }

BrowserPorts BrowserPorts::system() {
    return {[] {
                QProcess query;
                query.start("xdg-mime", {"query", "default", "text/html"});
                // The wait also fails at once when xdg-mime cannot be started. Either way the
                // answer is an empty string, which BrowserExists takes as no browser. The caller
                // is held up for as long as this takes, up to about six seconds with the second
                // wait.
                if (!query.waitForFinished(5000)) {
                    query.kill();
                    query.waitForFinished(1000);
                    return std::string();
                }
                // Trimming drops the line end, so a reply of nothing but a newline counts as empty
                // too.
                return query.readAllStandardOutput().trimmed().toStdString();
            },
            [](const std::string& address) {
                // True means that xdg-open was started, not that the page was loaded. Detached, it
                // can outlive this program.
                return QProcess::startDetached("xdg-open", {QString::fromStdString(address)});
            }};
}

HelpBook::HelpBook(BrowserPorts browser) : browser_(std::move(browser)) {}

HelpBook::~HelpBook() = default;

HelpPage& HelpBook::page(int n) {
    // A number out of range throws std::out_of_range: for 0, the cast of -1 gives a huge index.
    auto& slot = pages_.at(static_cast<size_t>(n - 1));
    if (!slot) {
        slot = std::make_unique<HelpPage>(n, *this);
        // Page 2 opens where page 1 stands when it is first made.
        if (n == 2 && loaded(1)) ui::placeWindow(*slot, ui::windowPlace(*pages_[0]));
    }
    return *slot;
}

void HelpBook::show(int n) {
    HelpPage& p = page(n);
    p.show();
    p.raise();
    p.activateWindow();
}

void HelpBook::hide(int n) {
    // The test keeps page(n) from building a window just to hide it, as when showFromMain hides
    // pages that were never opened.
    if (loaded(n)) page(n).hide();
}

// Pages 4 and 5 stay as they are.
void HelpBook::showFromMain() {
    show(1);
    hide(2);
    hide(3);
}

bool HelpBook::BrowserExists() {
    const std::string path = shared::workFile(shared::kTestHtm);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // A folder that cannot take the file still gets its answer.
        if (file) file << "\"<HTML> <\\HTML>\"\r\n";
    }
    // This reply alone decides the result; whether the file could be written plays no part.
    if (browser_.associatedProgram().empty()) return false;
    std::error_code ec;
    // With the error code, a removal that fails does not throw, and the result is still true.
    std::filesystem::remove(path, ec);
    return true;
}

// The two failures have messages of their own: no associated program, or a program that could not
// be started. The help page stays open in both cases.
void HelpBook::OpenURL(const std::string& address) {
    using runtime::Message;
    if (!BrowserExists()) {
        runtime::showMessage(Message{"Could not find associated Browser", runtime::MsgButtons::Ok,
                                     runtime::MsgIcon::Exclamation, "Browser not found"});
        return;
    }
    if (!browser_.open(address))
        runtime::showMessage(Message{"Web Page not Opened", runtime::MsgButtons::Ok, runtime::MsgIcon::Exclamation,
                                     "URL failed"});
}

}  // namespace velmora
