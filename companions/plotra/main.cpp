// Plotra: no arguments. Draws the growing output "FOut.dat" as a running oscilloscope trace
// while the run state "Mode" is "ON".
#include <QApplication>
#include <cstdio>
#include <exception>

#include "companions/plotra/PlotraForm.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TopLevel.h"
#include "shared/StopSignals.h"

int main(int argc, char** argv) {
    try {
        // A stop signal ends the waits and the next step as the run's end does.
        const shared::StopSignals stopSignals;
        ui::prepareGuiEnvironment();
        QApplication app(argc, argv);
        const ui::DialogsMessageHost messages;
        plotra::Form1 form;
        if (!form.Form_Load()) return 0;  // the run ended before there was anything to draw
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Plotra: %s\n", e.what());
        return 1;
    }
}
