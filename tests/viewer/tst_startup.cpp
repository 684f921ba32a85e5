// The program as a process: one copy at a time, and its ways out, each with exit code 0.

#include "platform/desktop/WindowSearch.h"

#include <QProcess>
#include <QtTest>

// Xlib after Qt: its macros clash with Qt names.
#include "tests/support/XWindows.h"
#include "tests/viewer/SessionManager.h"

#include <optional>

namespace {

std::optional<unsigned long> waitForWindow(const char* cls, const char* title,
                                           int timeoutMs = 15000) {
    std::optional<unsigned long> found;
    (void)QTest::qWaitFor([&] { return bool(found = FindWindowA(cls, title)); }, timeoutMs);
    return found;
}

// The program, started with this test's display and platform, and the session manager's
// address when one is given.
std::unique_ptr<QProcess> startViewer(const QByteArray& sessionManager = {}) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral(BLV_VIEWER));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!sessionManager.isEmpty())
        env.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLocal8Bit(sessionManager));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    p->waitForStarted();
    return p;
}

// A text property of a window (STRING or UTF8_STRING), empty when it has none.
QString textProperty(unsigned long window, const char* name) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return {};
    QString text;
    XTextProperty prop{};
    if (XGetTextProperty(d, Window(window), &prop, XInternAtom(d, name, False)) && prop.value) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(prop.value), int(prop.nitems));
        XFree(prop.value);
    }
    XCloseDisplay(d);
    return text;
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

    // SIGTERM, as the system sends it at shut-down, runs the main window's close query: the
    // program ends with 0, also while a modal window is up.
    void terminateSignalEnds_data() {
        QTest::addColumn<bool>("aboutBoxOpen");
        QTest::newRow("main window") << false;
        QTest::newRow("About box open") << true;
    }
    void terminateSignalEnds() {
        QFETCH(bool, aboutBoxOpen);
        auto viewer = startViewer();
        const auto main = waitForWindow("TF_Manifesto", "Bill of Lading");
        QVERIFY(main);
        if (aboutBoxOpen) {
            QTRY_VERIFY_WITH_TIMEOUT(isViewable(*main), 15000);
            // The About button sits at 672, 8 (25 x 25) in the window.
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QStringLiteral("--window"),
                               QString::number(*main), QStringLiteral("684"), QStringLiteral("20"),
                               QStringLiteral("click"), QStringLiteral("1")});
            QVERIFY(waitForWindow(nullptr, "KORVANE do Brasil Ltda"));
        }
        viewer->terminate();
        QVERIFY(endsWithZero(*viewer));
        QVERIFY(!FindWindowA("TF_Manifesto", "Bill of Lading"));
    }

    // Log-off: the session manager's end-of-session query runs the main window's close query.
    void sessionEndRunsCloseQuery() {
        SessionManager manager;
        QVERIFY(!manager.address().isEmpty());
        auto viewer = startViewer(manager.address());
        QVERIFY(waitForWindow("TF_Manifesto", "Bill of Lading"));
        QTRY_COMPARE(manager.clients(), 1);
        manager.endSession();
        QVERIFY(endsWithZero(*viewer));
    }

    // What a taskbar shows for the program: the application title as the icon name.
    void iconNameIsTheTitle() {
        auto viewer = startViewer();
        const auto main = waitForWindow("TF_Manifesto", "Bill of Lading");
        QVERIFY(main);
        QTRY_COMPARE(textProperty(*main, "WM_ICON_NAME"), QStringLiteral("KORVANE"));
        QCOMPARE(textProperty(*main, "_NET_WM_ICON_NAME"), QStringLiteral("KORVANE"));
        pressCloseBox(*main);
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
