// The program as a process: one copy at a time, and its ways out, each with exit code 0.

#include "platform/desktop/WindowSearch.h"

#include <QProcess>
#include <QtTest>

// Xlib after Qt: its macros clash with Qt names.
#include "tests/support/XWindows.h"

#include <optional>

namespace {

std::optional<unsigned long> waitForWindow(const char* cls, const char* title,
                                           int timeoutMs = 15000) {
    std::optional<unsigned long> found;
    QTest::qWaitFor([&] { return bool(found = FindWindowA(cls, title)); }, timeoutMs);
    return found;
}

// The program, started with this test's display and platform.
std::unique_ptr<QProcess> startViewer() {
    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral(BLV_VIEWER));
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    p->waitForStarted();
    return p;
}

bool endsWithZero(QProcess& p, int timeoutMs = 15000) {
    return p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefused() {
        auto first = startViewer();
        const auto main = waitForWindow("TF_Manifesto", "Bill of Lading");
        QVERIFY(main);

        auto second = startViewer();
        const auto warning = waitForWindow(nullptr, "Warning");
        QVERIFY(warning);
        QCOMPARE(FindWindowA("TF_Manifesto", "Bill of Lading").value_or(0), *main);
        pressCloseBox(*warning);
        QVERIFY(endsWithZero(*second));

        // The first copy goes on, untouched.
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(FindWindowA("TF_Manifesto", "Bill of Lading").value_or(0), *main);
        pressCloseBox(*main);
        QVERIFY(endsWithZero(*first));
        QVERIFY(!FindWindowA("TF_Manifesto", "Bill of Lading"));
    }

    void foreignWindowBlocksStart() {
        ForeignWindow foreign("TF_Manifesto", "Bill of Lading");
        auto viewer = startViewer();
        const auto warning = waitForWindow(nullptr, "Warning");
        QVERIFY(warning);
        pressCloseBox(*warning);
        QVERIFY(endsWithZero(*viewer));
    }

    void exitButtonEnds() {
        auto viewer = startViewer();
        const auto main = waitForWindow("TF_Manifesto", "Bill of Lading");
        QVERIFY(main);
        // A window is found by its name before it is mapped; a click then would miss it.
        QTRY_VERIFY_WITH_TIMEOUT(isViewable(*main), 15000);
        // The Exit button sits at 712, 4 (33 x 33) in the window.
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--window"),
                           QString::number(*main), QStringLiteral("728"), QStringLiteral("20"),
                           QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(endsWithZero(*viewer));
    }

    void closeBoxEnds() {
        auto viewer = startViewer();
        const auto main = waitForWindow("TF_Manifesto", "Bill of Lading");
        QVERIFY(main);
        pressCloseBox(*main);
        QVERIFY(endsWithZero(*viewer));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
