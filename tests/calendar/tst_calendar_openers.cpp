/*
 * Checks that the manifest and reading windows open the calendar as their own modal child, on the
 * clock's year, and free it afterwards. Both tests press the window's calendar button through
 * openFrom, which gathers facts while the calendar is up and returns them for comparison. The data
 * module and the fixed clock are set up once and shared by the tests.
 */
#include "calendar/U_Calendario.h"
#include "calendar/YearCal.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SpeedButton.h"
#include "platform/data/Table.h"
#include "tests/support/Modal.h"
#include "tests/support/ParadoxWriter.h"
#include "viewer/U_BLLeitura.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

// The windows that open the calendar: each owns it while it is shown modally, then frees it.
class TestCalendarOpeners : public QObject {
    Q_OBJECT

    struct Seen {
        // A guarded pointer, so it reads null once the calendar is freed. The other members are
        // copied while the form still exists.
        QPointer<TF_Calendario> form;
        QWidget* owner = nullptr;
        bool modal = false;
        int year = 0;
    };

    // Presses button, and inside the calendar's modal show notes what is there and presses Exit.
    Seen openFrom(QAbstractButton* button) {
        Seen seen;
        // Has to be in place before the click, because the calendar's modal show keeps the click
        // from returning until something closes it.
        ModalAnswerer answerer({[&](QWidget* w) {
            seen.form = qobject_cast<TF_Calendario*>(w);
            if (!seen.form) {
                // Some other window came up: it is closed so the modal show can end, and the null
                // owner then fails the caller's comparison.
                w->close();
                return;
            }
            seen.owner = seen.form->parentWidget();
            seen.modal = seen.form->isModal() && seen.form->isVisible();
            seen.year = seen.form->DRYearCal2->Year();
            QTest::mouseClick(seen.form->BB_Fechar, Qt::LeftButton);
        }});
        QTest::mouseClick(button, Qt::LeftButton);
        answerer.waitForAnswered();
        return seen;
    }

private slots:
    void initTestCase() {
        Application().Initialize();
        DM_BL = new TDM_BL;
        // Fixed before any window opens, so the expected year 2026 does not depend on the day the
        // tests run.
        SetDateTimeClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
    }
    void cleanupTestCase() {
        SetDateTimeClock({});
        delete DM_BL;
    }

    void manifestWindow() {
        TF_Manifesto manifest;
        manifest.show();
        QVERIFY(QTest::qWaitForWindowExposed(&manifest));
        for (int opening = 0; opening < 2; ++opening) { // each opening starts afresh
            const Seen seen = openFrom(manifest.SB_Calendario);
            QCOMPARE(seen.owner, static_cast<QWidget*>(&manifest));
            QVERIFY(seen.modal);
            QCOMPARE(seen.year, 2026);
            QVERIFY(seen.form.isNull()); // freed once the modal show returned
        }
    }

    void readingWindow() {
        QTemporaryDir dir;
        // The table file is made in a temporary directory and opened before the reading window is
        // built on it.
        fixture::makeBLTable(dir.filePath(QStringLiteral("bl.db")).toStdString(), {});
        TTable* table = DM_BL->Tbl_BL;
        table->setDatabaseName(dir.path() + QLatin1Char('/'));
        table->setTableName(QStringLiteral("bl.db"));
        table->setTableType(ttParadox);
        table->setExclusive(true);
        table->setActive(true);
        {
            // The inner block destroys the reading window before the table is closed.
            TF_BLLeitura reading(nullptr);
            reading.show();
            QVERIFY(QTest::qWaitForWindowExposed(&reading));
            const Seen seen = openFrom(reading.SB_Calendario);
            QCOMPARE(seen.owner, static_cast<QWidget*>(&reading));
            QVERIFY(seen.modal);
            QCOMPARE(seen.year, 2026);
            QVERIFY(seen.form.isNull());
            QVERIFY(reading.isVisible()); // the reading window stays open
        }
        table->setActive(false);
    }
};

// Supplies main() with a QApplication. The moc include below is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(TestCalendarOpeners)
#include "tst_calendar_openers.moc"
