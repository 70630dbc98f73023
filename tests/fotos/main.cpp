// The picture runs of the windows, a tool beside the tests. Each window is
// saved as a PNG in the folder DOZO_FOTOORDNER names; best under a virtual
// X server with a window manager, so the pictures show the frames too:
//   mkdir -p /tmp/fotos
//   DOZO_FOTOORDNER=/tmp/fotos QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1280x1024x24" build/tests/fotos/dozo_fotos
// One run alone: --gtest_filter='Tischfotos.*', 'Einstellfotos.*' or 'Netzfotos.*'.
// Without a window system (QT_QPA_PLATFORM=offscreen) the windows are drawn
// one over the other on a grey ground.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "hilfen.h"

int main(int argc, char** argv) {
    const QString ordner = qEnvironmentVariable("DOZO_FOTOORDNER");
    if (ordner.isEmpty() || !QDir().mkpath(ordner)) {
        std::fprintf(stderr, "DOZO_FOTOORDNER must name a folder for the pictures\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PlattformhinweiseStill();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
