#pragma once
// The five help pages: each shows pictures of the program with short texts and a row of round
// buttons (previous, close, web site, next). A page is made the first time it is shown and only
// hidden afterwards, so it keeps its place and state. Pages stay on top and are dragged by any
// point of their surface.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Picture.h"

namespace velmora {

class HelpBook;

class HelpPage : public QWidget {
public:
    HelpPage(int number, HelpBook& book);

    const int number;
    // Resting and highlighted pictures of each button; null where the page has no such button.
    struct Button {
        ui::Picture* resting = nullptr;
        ui::Picture* highlighted = nullptr;
    };
    Button previous, close, webSite, next;
    std::vector<QLabel*> texts;        // in the order of the page's contents
    QPushButton* CmdTroubleshoot = nullptr;  // page 3
    QFrame* FrameTrouble = nullptr;          // page 3, hidden until the button is pressed

protected:
    bool event(QEvent* e) override;                   // Form_Activate
    void mousePressEvent(QMouseEvent* e) override;    // Form_MouseDown
    void mouseMoveEvent(QMouseEvent* e) override;     // Form_MouseMove

private:
    Button makeButton(int kind, int left, int top);
    void addText(const QString& text, const QRect& place, const QColor& colour = Qt::black);
    void restButtons();

    HelpBook& book_;
    std::vector<std::unique_ptr<ui::Picture>> pictures_;
};

// Opens web pages with the desktop's browser; tests replace both steps.
struct BrowserPorts {
    // The program the desktop opens web pages with (empty: none).
    std::function<std::string()> associatedProgram;
    // Opens the address; false when it could not.
    std::function<bool(const std::string& address)> open;
    static BrowserPorts system();
};

class HelpBook {
public:
    explicit HelpBook(BrowserPorts browser = BrowserPorts::system());
    ~HelpBook();

    static constexpr const char* kWebAddress = "https://velmora.example/";

    // The page n (1 to 5), made and laid out on first use.
    HelpPage& page(int n);
    bool loaded(int n) const { return pages_.at(static_cast<size_t>(n - 1)) != nullptr; }
    // Makes page n visible and active, making it first when needed.
    void show(int n);
    void hide(int n);
    // The main window's Help button: page 1 visible, pages 2 and 3 not.
    void showFromMain();

    // Whether a program opens web pages; writes "TEST.HTM" in the work folder to ask, and
    // leaves it there when there is none.
    bool BrowserExists();
    // Opens `address`, or says why it cannot.
    void OpenURL(const std::string& address);

private:
    BrowserPorts browser_;
    std::array<std::unique_ptr<HelpPage>, 5> pages_;
};

}  // namespace velmora
