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
    void search_data()
    {
        QTest::addColumn<QString>("cls");    // "-" for none
        QTest::addColumn<QString>("title");  // "-" for none
        QTest::addColumn<bool>("found");
        QTest::newRow("class and title") << "TF_Manifesto" << "Bill of Lading" << true;
        QTest::newRow("title in other case") << "TF_Manifesto" << "BILL OF LADING" << true;
        QTest::newRow("title alone") << "-" << "bill of lading" << true;
        QTest::newRow("class alone") << "TF_Manifesto" << "-" << true;
        QTest::newRow("class in other case") << "tf_manifesto" << "Bill of Lading" << false;
        QTest::newRow("part of the title") << "-" << "Bill of" << false;
        QTest::newRow("longer title") << "-" << "Bill of Lading 2" << false;
        QTest::newRow("other class") << "TF_Other" << "Bill of Lading" << false;
        QTest::newRow("other title") << "TF_Manifesto" << "Calculator" << false;
    }
    void search()
    {
        QFETCH(QString, cls);
        QFETCH(QString, title);
        QFETCH(bool, found);
        ForeignWindow w("TF_Manifesto", "Bill of Lading");
        const QByteArray c = cls.toUtf8(), t = title.toUtf8();
        const auto result = FindWindowA(cls == QLatin1String("-") ? nullptr : c.constData(),
                                        title == QLatin1String("-") ? nullptr : t.constData());
        QCOMPARE(result.has_value(), found);
        if (found)
            QCOMPARE(*result, w.id());
    }

    void unmappedWindowsCount()
    {
        ForeignWindow w("calc", "calculadora", false);
        QCOMPARE(FindWindowA(nullptr, "Calculadora").value_or(0), w.id());
    }

    void utf8Title()
    {
        // _NET_WM_NAME is UTF-8; Qt sets it from the window title.
        QWidget widget;
        widget.setWindowTitle(QString::fromUtf8("Calendário"));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_VERIFY(FindWindowA(nullptr, "CALENDÁRIO").has_value());
    }

    void formClassName()
    {
        auto* form = new QWidget;
        form->setWindowTitle(QStringLiteral("Bill of Lading"));
        SetWindowClassName(form, "TF_Manifesto");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(FindWindowA("TF_Manifesto", "Bill of Lading").value_or(0), static_cast<unsigned long>(form->winId()));
        delete form;
        QVERIFY(!FindWindowA("TF_Manifesto", "Bill of Lading"));
    }

    void noDisplay()
    {
        const QByteArray saved = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":4242");
        const bool none = !FindWindowA(nullptr, "anything");
        qputenv("DISPLAY", saved);
        QVERIFY(none);
    }
};

QTEST_MAIN(TestWindowSearch)
#include "tst_windowsearch.moc"
