// The window search over the X display's top-level windows, by class and title.

#include "platform/desktop/WindowSearch.h"
#include "platform/ui/Forms.h"

#include <QWidget>
#include <QtTest>

// Xlib after Qt: its macros clash with Qt names.
#include "tests/support/XWindows.h"

class TestWindowSearch : public QObject {
    Q_OBJECT
private slots:
    void search_data() {
        QTest::addColumn<QString>("cls");   // "-" for none
        QTest::addColumn<QString>("title"); // "-" for none
        QTest::addColumn<bool>("found");
        QTest::newRow("class and title") << "TF_Manifesto"
                                         << "Bill of Lading" << true;
        QTest::newRow("title in other case") << "TF_Manifesto"
                                             << "BILL OF LADING" << true;
        QTest::newRow("title alone") << "-"
                                     << "bill of lading" << true;
        QTest::newRow("class alone") << "TF_Manifesto"
                                     << "-" << true;
        QTest::newRow("class in other case") << "tf_manifesto"
                                             << "Bill of Lading" << true;
        QTest::newRow("class in capitals") << "TF_MANIFESTO"
                                           << "-" << true;
        QTest::newRow("part of the title") << "-"
                                           << "Bill of" << false;
        QTest::newRow("longer title") << "-"
                                      << "Bill of Lading 2" << false;
        QTest::newRow("other class") << "TF_Other"
                                     << "Bill of Lading" << false;
        QTest::newRow("other title") << "TF_Manifesto"
                                     << "Calculator" << false;
    }
    void search() {
        QFETCH(QString, cls);
        QFETCH(QString, title);
        QFETCH(bool, found);
        ForeignWindow w("TF_Manifesto", "Bill of Lading");
        const QByteArray c = cls.toUtf8(), t = title.toUtf8();
        const auto result = FindWindowA(cls == QLatin1String("-") ? nullptr : c.constData(),
                                        title == QLatin1String("-") ? nullptr : t.constData());
        QCOMPARE(result.has_value(), found);
        if (found) QCOMPARE(*result, w.id());
    }

    void unmappedWindowsCount() {
        ForeignWindow w("calc", "calculadora", false);
        QCOMPARE(FindWindowA(nullptr, "Calculadora").value_or(0), w.id());
    }

    void utf8Title() {
        // _NET_WM_NAME is UTF-8; Qt sets it from the window title.
        QWidget widget;
        widget.setWindowTitle(QString::fromUtf8("Calendário"));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_VERIFY(FindWindowA(nullptr, "CALENDÁRIO").has_value());
    }

    void formClassName() {
        auto* form = new QWidget;
        form->setWindowTitle(QStringLiteral("Bill of Lading"));
        SetWindowClassName(form, "TF_Manifesto");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(FindWindowA("TF_Manifesto", "Bill of Lading").value_or(0),
                 static_cast<unsigned long>(form->winId()));
        delete form;
        QVERIFY(!FindWindowA("TF_Manifesto", "Bill of Lading"));
    }

    // With a window manager: the clients it lists, and clients inside its frames.
    void managedWindows() {
        Display* d = XOpenDisplay(nullptr);
        QVERIFY(d);
        const Window root = DefaultRootWindow(d);
        const Window frame = XCreateSimpleWindow(d, root, 0, 0, 200, 100, 0, 0, 0);
        const Window client = XCreateSimpleWindow(d, frame, 0, 20, 200, 80, 0, 0, 0);
        std::string cls = "calc";
        XClassHint hint{cls.data(), cls.data()};
        XSetClassHint(d, client, &hint);
        XStoreName(d, client, "Calculator");
        const Atom wmState = XInternAtom(d, "WM_STATE", False);
        const long state[2] = {1, 0};
        XChangeProperty(d, client, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state), 2);
        XMapWindow(d, client);
        XMapWindow(d, frame);
        XSync(d, False);
        QCOMPARE(FindWindowA(nullptr, "calculator").value_or(0), client); // inside the frame

        // Listed by the window manager: found through the list.
        ForeignWindow listed("other", "Listed only");
        const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
        const long ids[2] = {long(client), long(listed.id())};
        XChangeProperty(d, root, clientList, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(ids), 2);
        XSync(d, False);
        QCOMPARE(FindWindowA("other", "listed only").value_or(0), listed.id());
        QCOMPARE(FindWindowA("OTHER", "Listed only").value_or(0), listed.id());
        QCOMPARE(FindWindowA("calc", "Calculator").value_or(0), client);
        XDeleteProperty(d, root, clientList);
        XDestroyWindow(d, frame);
        XCloseDisplay(d);
    }

    void noDisplay() {
        const QByteArray saved = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":4242");
        const bool none = !FindWindowA(nullptr, "anything");
        qputenv("DISPLAY", saved);
        QVERIFY(none);
    }
};

QTEST_MAIN(TestWindowSearch)
#include "tst_windowsearch.moc"
