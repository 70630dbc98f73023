// Test main for the window layer: one QApplication for all tests (offscreen).
#include <gtest/gtest.h>

#include <QApplication>

namespace {
// The offscreen platform says for every dialog what it cannot do; that is noise here.
void Meldungen(QtMsgType typ, const QMessageLogContext& k, const QString& text) {
    if (text.startsWith("This plugin does not support")) return;
    if (text.contains("XDG_RUNTIME_DIR")) return;
    qt_message_output(typ, k, text);
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Meldungen);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
