// The calculator shortcut: a window titled "calculator" or "calculadora" (whole title, any case)
// is brought forward, the second last; with neither, the desktop's calculator is started.
#include "platform/ui/SpeedButton.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include "StandInPath.h"

#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Top-level windows of the test's own, titled as calculators might be, whose focus changes the
// test watches.
class TestWindows {
public:
    TestWindows() : display_(XOpenDisplay(nullptr)) {}
    ~TestWindows() {
        if (display_) XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

    void add(const QString& title) {
        const Window w =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 80, 40, 0, 0, 0);
        const QByteArray utf8 = title.toUtf8();
        XStoreName(display_, w, utf8.constData());
        XChangeProperty(display_, w, XInternAtom(display_, "_NET_WM_NAME", False),
                        XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
        XSelectInput(display_, w, StructureNotifyMask | FocusChangeMask);
        XMapWindow(display_, w);
        for (XEvent e;;) {
            XWindowEvent(display_, w, StructureNotifyMask, &e);
            if (e.type == MapNotify) break;
        }
        windows_.push_back(w);
    }

    // Which of the windows got the focus since the last call, by index, in order.
    QList<int> focused() {
        XSync(display_, False);
        QList<int> order;
        XEvent e;
        while (XCheckTypedEvent(display_, FocusIn, &e))
            order << int(windows_.indexOf(e.xfocus.window));
        return order;
    }

private:
    Display* display_;
    QList<Window> windows_;
};

} // namespace

class TestCalculator : public QObject {
    Q_OBJECT

private slots:
    void runCalculator_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QList<int>>("focused"); // indexes into titles, in order

        QTest::newRow("none running") << QStringList{} << true << 1 << QList<int>{};
        QTest::newRow("calculator running")
            << QStringList{"calculator"} << true << 0 << QList<int>{0};
        QTest::newRow("calculadora running")
            << QStringList{"calculadora"} << true << 0 << QList<int>{0};
        QTest::newRow("both, calculadora last")
            << QStringList{"calculadora", "calculator"} << true << 0 << QList<int>{1, 0};
        QTest::newRow("other letter case")
            << QStringList{"CALCULATOR", "Calculadora"} << true << 0 << QList<int>{0, 1};
        QTest::newRow("title with more words")
            << QStringList{"Calculator - Scientific", "my calculadora"} << true << 1
            << QList<int>{};
        QTest::newRow("other windows only")
            << QStringList{"calc", "Calculator."} << true << 1 << QList<int>{};
        QTest::newRow("nothing to start") << QStringList{} << false << 0 << QList<int>{};
    }

    void runCalculator() {
        QFETCH(QStringList, titles);
        QFETCH(bool, installed);
        QFETCH(int, starts);
        QFETCH(QList<int>, focused);

        TestWindows windows;
        QVERIFY2(windows.ok(), "no X display");
        for (const QString& title : titles) windows.add(title);
        windows.focused();
        StandInPath path;
        if (installed) QVERIFY(path.add("gnome-calculator"));

        RunCalculator();

        QCOMPARE(windows.focused(), focused);
        QCOMPARE(path.started(starts).size(), starts);
    }

    // Every call searches anew: once started, the calculator is brought forward, not started again.
    void secondCallFindsTheStartedCalculator() {
        TestWindows windows;
        StandInPath path;
        QVERIFY(path.add("gnome-calculator"));
        RunCalculator();
        QCOMPARE(path.started(1).size(), 1);
        windows.add("Calculator"); // the window the started calculator opens
        windows.focused();
        RunCalculator();
        QCOMPARE(windows.focused(), QList<int>{0});
        QCOMPARE(path.started(0).size(), 1);
    }

    // The manifest window's Calculator button runs the shortcut.
    void calculatorButton() {
        DM_BL = new TDM_BL(qApp);
        TF_Manifesto manifest;
        TestWindows windows;
        windows.add("calculator");
        windows.focused();
        StandInPath path;
        QVERIFY(path.add("gnome-calculator"));
        manifest.SB_Calculadora->click();
        QCOMPARE(windows.focused(), QList<int>{0});
        QCOMPARE(path.started(0).size(), 0);
    }
};

QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
