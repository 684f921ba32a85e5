/*
 * Tests the calendar window: its date texts, year buttons, hints, layout, fonts, and the ways it
 * does and does not close. Most tests call openAt, which fixes the clock, then builds and shows
 * the form; those that need a modal show build the form themselves and drive it from a
 * ModalAnswerer. The form, clock and locale are shared state, and cleanup resets them after each
 * test and each data row.
 */
#include "calendar/U_Calendario.h"
#include "calendar/YearCal.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "tests/calendar/YearCalSupport.h"

#include <QScrollArea>
#include <QtTest>

// One form at a time is held in the member, so cleanup can free it even when a check ends a test
// early.
class TestCalendario : public QObject {
    Q_OBJECT

    TF_Calendario* form = nullptr;

    // Shows the form as if opened at the given moment. The clock is set before construction so
    // that the form sees this moment from the start. A failed check in here returns only from this
    // helper, not from the test that called it.
    void openAt(const QDateTime& now) {
        // Captured by value, because the clock is still asked after this function has returned.
        SetDateTimeClock([now] { return now; });
        form = new TF_Calendario(nullptr);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Handles events still queued after the exposure, so the tests look at a settled window.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { Application().Initialize(); }
    void cleanup() {
        // Deleting null is harmless, which covers tests that keep their form on the stack.
        delete form;
        form = nullptr;
        SetDateTimeClock({});
        QLocale::setDefault(QLocale::system());
        // Reads the format settings again now that the default locale is back, so names from one
        // row do not leak into the next.
        GetFormatSettings();
    }

    void showsToday_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("longDate");
        // Half a minute before midnight; the January row uses midnight itself, so both ends of a
        // day are covered.
        const QDateTime friday(QDate(2026, 12, 18), QTime(23, 59, 30));
        // The expected text begins with a space and has two spaces after the day; the comparison
        // is exact. Days below 10 have no leading zero, as the other rows show.
        QTest::newRow("en_US") << "en_US" << friday << " Friday, 18  de December de 2026";
        QTest::newRow("pt_BR") << "pt_BR" << friday << " sexta-feira, 18  de dezembro de 2026";
        QTest::newRow("pt_BR, the design year")
            << "pt_BR" << QDateTime(QDate(2003, 3, 1), QTime(8, 0))
            << " sábado, 1  de março de 2003";
        QTest::newRow("en_US, January") << "en_US" << QDateTime(QDate(2031, 1, 5), QTime(0, 0))
                                        << " Sunday, 5  de January de 2031";
    }
    void showsToday() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, now);
        QFETCH(QString, longDate);
        QLocale::setDefault(QLocale(locale));
        // The locale and the format settings must both be in place before the form opens, since
        // its caption and month titles use their names.
        GetFormatSettings();
        openAt(now);
        QCOMPARE(form->windowTitle(), QStringLiteral("Calendar"));
        QCOMPARE(form->DRYearCal2->Year(), now.date().year());
        QCOMPARE(form->SB_Atual->text(), QString::number(now.date().year()));
        QCOMPARE(form->Label1->Caption(), longDate);
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(form->BB_Fechar));
        QCOMPARE(form->DRYearCal2->size(), QSize(596, 336));
        // The month titles carry the year shown, in the locale's month names.
        QVERIFY(showsText(YearCalProbe::canvas(*form->DRYearCal2), 5, 4, LongMonthNames()[0],
                          QColor(0, 0, 128)));
    }

    void yearButtons() {
        openAt(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        const QString label = form->Label1->Caption();
        // Three steps forward and one back from 2026 give 2028, while the middle button and the
        // long date keep what they showed at opening.
        for (int i = 0; i < 3; ++i) QTest::mouseClick(form->SB_Proximo, Qt::LeftButton);
        QTest::mouseClick(form->SB_Anterior, Qt::LeftButton);
        QCOMPARE(form->DRYearCal2->Year(), 2028);
        QCOMPARE(form->SB_Atual->text(), QStringLiteral("2026"));
        QCOMPARE(form->Label1->Caption(), label);
        // Current goes to the year of the day it is pressed on, past midnight too.
        SetDateTimeClock([] { return QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)); });
        QTest::mouseClick(form->SB_Atual, Qt::LeftButton);
        QCOMPARE(form->DRYearCal2->Year(), 2027);
        // The year shown follows the new clock, but the button's text still comes from the
        // opening, so it stays 2026.
        QCOMPARE(form->SB_Atual->text(), QStringLiteral("2026"));
        QCOMPARE(form->Label1->Caption(), label);
    }

    void stepBackFromTheYear100() {
        openAt(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        form->DRYearCal2->setYear(100);
        QTest::mouseClick(form->SB_Anterior, Qt::LeftButton);
        // One year before 100 would be 99, but the expected result is 1999: stepping back must not
        // leave a two-digit year in the calendar.
        QCOMPARE(form->DRYearCal2->Year(), 1999);
    }

    void hints() {
        openAt(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        QCOMPARE(form->SB_Anterior->toolTip(), QStringLiteral("Ano Anterior."));
        QCOMPARE(form->SB_Atual->toolTip(), QStringLiteral("Ano Atual."));
        QCOMPARE(form->SB_Proximo->toolTip(), QStringLiteral("Próximo Ano."));
        QCOMPARE(form->BB_Fechar->toolTip(), QStringLiteral("Exit"));
    }

    // Exit ends the modal show; Esc and the window manager's close request do not.
    void onlyExitCloses() {
        SetDateTimeClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
        // Not opened with openAt, because ShowModal has to do the showing itself.
        form = new TF_Calendario(nullptr);
        QStringList steps;
        ModalAnswerer answerer({[&](QWidget*) {
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QTest::keyClick(form, Qt::Key_Escape);
            form->close();
            // Noted after both attempts and before Exit is pressed, so one entry covers Esc and
            // the close request together.
            steps << (form->isVisible() ? "still open" : "closed");
            QTest::mouseClick(form->BB_Fechar, Qt::LeftButton);
        }});
        const int result = ShowModal(form);
        // Exactly one entry is expected, which also proves that the answerer ran once.
        QCOMPARE(steps, QStringList{"still open"});
        QCOMPARE(result, int(mrCancel));
    }

    // Every control where the layout puts it, relative to its parent.
    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Panel1") << "Panel1"
                                << "F_Calendario" << QRect(0, 0, 599, 41);
        // The three year buttons overlap by one pixel: the first covers x 16 to 40, the second 40
        // to 88 and the third 88 to 112.
        QTest::newRow("SB_Anterior") << "SB_Anterior"
                                     << "Panel1" << QRect(16, 8, 25, 25);
        QTest::newRow("SB_Atual") << "SB_Atual"
                                  << "Panel1" << QRect(40, 8, 49, 25);
        QTest::newRow("SB_Proximo") << "SB_Proximo"
                                    << "Panel1" << QRect(88, 8, 25, 25);
        QTest::newRow("BB_Fechar") << "BB_Fechar"
                                   << "Panel1" << QRect(560, 4, 33, 33);
        // Starts where the 41-pixel panel ends and reaches 41 + 341 = 382, the height of the form.
        QTest::newRow("ScrollBox1") << "ScrollBox1"
                                    << "F_Calendario" << QRect(0, 41, 599, 341);
        // The calendar at the top left of the scroll box's client area.
        QTest::newRow("DRYearCal2") << "DRYearCal2"
                                    << "qt_scrollarea_viewport" << QRect(0, 0, 596, 336);
    }
    void layout() {
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        openAt(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        QWidget* w = form->findChild<QWidget*>(control);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The calendar's parent is the viewport that Qt puts inside a scroll area, not ScrollBox1
        // itself, so its position is relative to that viewport.
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), geometry);
    }

    // Label1 sizes itself to the long date from its top-left corner, in its own red bold font;
    // the calendar draws in the window's font.
    void fonts() {
        openAt(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        QCOMPARE(form->Label1->pos(), QPoint(150, 14));
        QCOMPARE(form->Label1->height(), 16);
        QCOMPARE(form->Label1->FontColor(), QColor(255, 0, 0));
        QCOMPARE(form->Label1->font(), uiFont(QStringLiteral("MS Sans Serif"), 13, true));
        form->Label1->setCaption(QStringLiteral("Label1")); // the design caption's size
        // Setting a new caption must resize the label at once, without waiting for a layout pass.
        QCOMPARE(form->Label1->size(), QSize(48, 16));
        QCOMPARE(form->DRYearCal2->font(), sansSerif11());
        QCOMPARE(form->DRYearCal2->FontColor(), QColor(0, 0, 0));
    }

    // The focus starts on Exit, so the key that presses a focused button closes the window.
    void spacePressesTheFocusedExit() {
        SetDateTimeClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
        form = new TF_Calendario(nullptr);
        bool keyFailed = false;
        ModalAnswerer answerer({[&](QWidget*) {
            // The focus is only there once the window is active.
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form); // the key goes to the form if not
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : form, Qt::Key_Space);
            settle();
            if (form->isVisible()) { // no endless wait when the key does nothing
                // Kept as a flag because the fallback also ends the modal show, so the return of
                // ShowModal alone does not prove that the key worked.
                keyFailed = true;
                form->reject();
            }
        }});
        QCOMPARE(ShowModal(form), int(mrCancel));
        QVERIFY(!keyFailed);
    }

    void noTitleBarButtons() {
        TF_Calendario f(nullptr);
        const Qt::WindowFlags flags = f.windowFlags();
        // CustomizeWindowHint turns off the default title-bar hints; without it the window system
        // could add its usual buttons.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(f.size(), QSize(599, 382));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(f.minimumSize(), f.maximumSize());
    }
};

QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
