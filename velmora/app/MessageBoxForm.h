#pragma once
// A message box of the program's own making: header, text, icon, up to three buttons, a "don't
// show again" box stored per message kind, and a help frame for some kinds. It also offers a
// folder choice. Both answer by setting properties of the calling object by name ("Message",
// "SegmentPath", "DonePath", "TargetPath", "ExportPath").
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Picture.h"
#include "platform/ui/Pointer.h"

namespace velmora {

// The object that called the form last; it keeps it after the form has gone.
extern QPointer<QObject> g_oMsgBoxCaller;

class frmMessgBox : public QDialog {
public:
    // `runModal` shows the form and returns when it is unloaded; exec() unless a test says else.
    explicit frmMessgBox(std::function<void(QDialog&)> runModal = {});
    ~frmMessgBox() override;

    // Always 0; the chosen button reaches the caller as its "Message" property.
    int32_t MesgBox(QObject* caller, const QString& header, const QString& text, int16_t icon, const QString& title,
                    const QString& button0, const QString& button1, const QString& button2, bool showCheck,
                    std::optional<int16_t> kind = std::nullopt);
    void ShowDialog(QObject* caller, const QString& title);

    void Button_Click(int index);
    void Label2_Click();
    void cmdExitHelp_Click();

    ui::Picture Image2, Imgbackground0cmd, Imgbackground1cmd, Imgbackground2cmd;
    QLabel LabelHeader, Label1;
    ui::Picture Image1;  // the icon
    std::array<QPushButton*, 3> Button{};
    QCheckBox Check1;
    QLabel Label2;
    QFrame FraHelp;
    QLabel lblHelp;
    QPushButton cmdExitHelp;

    int16_t messageKind() const { return kind_; }

    // Unloads the form, whatever closes it.
    void done(int result) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;  // clicks on Label2

private:
    void Check1_Click();
    void showHelp();
    void unload();
    void Form_Load();

    std::function<void(QDialog&)> runModal_;
    int16_t kind_ = 0;
    int16_t icon_ = 0;
    ui::PointerKind savedPointer_ = ui::PointerKind::Default;
};

}  // namespace velmora
