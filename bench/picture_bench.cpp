// A press on an up-down control: the picture file read, checked, decoded and painted.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QLabel>

#include "ui/dialog_service.h"
#include "ui/up_down.h"
#include "windows/main_window.h"

using namespace trigolo;

namespace {
// Each iteration is one press and one paint; building and showing the window happens before the
// loop and is not timed.
void PressAndRepaint(benchmark::State& state) {
    QtDialogService dialogs;
    MainWindow window(dialogs);
    window.show();
    auto* upDown = static_cast<UpDown*>(window.Control("UpDown"));
    QWidget* picture = window.Control("Image_Dreieck");
    // Flipped after each pass, so that up and down presses alternate.
    bool up = true;
    for (auto _ : state) {
        upDown->Press(up);
        picture->repaint();  // painted now, not later
        up = !up;
    }
}
}  // namespace

BENCHMARK(PressAndRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before the QApplication is made, since Qt chooses its platform there; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/trigolo-bench-config");
    QApplication app(argc, argv);
    // Relative file names resolve against the resources from here on.
    QDir::setCurrent(QStringLiteral(TRIGOLO_RESOURCES_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
