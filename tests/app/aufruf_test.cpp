// The shipped program asked for its usage or version on a terminal without a
// display: it answers on standard output and ends with 0, and never gets as
// far as Qt's display connection (which would abort the process).
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(Aufruf, HelpAndVersionAnswerWithoutADisplay) {
    struct Fall {
        QStringList argumente;
        const char* anfang;  // the answer's first line
    };
    const Fall faelle[] = {
        {{"--help"}, "Aufruf: velor-dozorudizo [--help | --version]\n"},
        {{"--version"}, "Velor Dozorudizo 4.00.00\n"},
        // Whatever else stands on the line does not hide the question.
        {{"-style", "fusion", "--help"}, "Aufruf: velor-dozorudizo"},
        {{"--version", "--help"}, "Velor Dozorudizo 4.00.00\n"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // The platform that needs a display: reaching it would end the process with an abort.
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const Fall& f : faelle) {
        const QString name = f.argumente.join(' ');
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(DOZO_SPIELPROGRAMM, f.argumente);
        ASSERT_TRUE(p.waitForFinished(30000)) << name.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << name.toStdString();
        const QString aus = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(aus.startsWith(QString::fromUtf8(f.anfang))) << name.toStdString() << ": " << aus.toStdString();
        EXPECT_TRUE(aus.endsWith('\n')) << name.toStdString();
        EXPECT_EQ(p.readAllStandardError(), QByteArray()) << name.toStdString();
    }
}

}  // namespace
