/*
 * Opens B/L tables written to a temporary folder and checks how TF_BLLeitura shows them: texts,
 * layout, tab order, read-only behaviour, hints and errors. The window reads through the global
 * DM_BL, so a test first fills and opens that table with openBL and then builds the window, either
 * directly or by a click in TF_Manifesto. Controls are looked up by object name and compared
 * through shown(), which turns edits and memos into one string. Modal windows are answered by a
 * ModalAnswerer set up before the click that opens them. The table is closed again after each test
 * or data row.
 */
#include "viewer/U_BLLeitura.h"

#include "platform/data/Table.h"
#include "platform/format/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "tests/support/Modal.h"
#include "tests/support/ParadoxWriter.h"
#include "viewer/U_About.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

// Groups thousands and keeps three decimals, so 1234567.5 shows as 1,234,567.500 and 0.5 as 0.500.
const char* const kQuantityFormat = "###,###,##0.000";

// One B/L whose texts mix letter cases, so that capitals show where an edit makes them.
fixture::BLRecord mixedCaseBL() {
    // Columns not set here stay empty, which the "empty consignee line" row relies on. Texts use
    // the column's stored case, so "hbl-0042a" in the record against "HBL-0042A" on screen proves
    // that the edit, not the data, makes the capitals.
    fixture::BLRecord r;
    r["Di_BillofLading"] = std::string("hbl-0042a");
    r["Di_Shipper1"] = std::string("Exportadora São João Ltda");
    r["Di_Shipper5"] = std::string("Santos - sp");
    r["Di_Cnee1"] = std::string("Koffie Import b.v.");
    r["Di_Notify3"] = std::string("same as consignee");
    r["Di_ShipperRef"] = std::string("ref 77/b");
    r["Di_AgentRef"] = std::string("Bk-9931x");
    r["Di_LocalVessel"] = std::string("mv Atlântico");
    r["Di_LocalLoading"] = std::string("santos");
    r["Di_PortDischarg"] = std::string("rotterdam");
    r["Di_FinalDestination"] = std::string("duisburg");
    r["Di_FreightPayable"] = std::string("são paulo");
    // The line break inside the value must split the memo into two lines, seen by the tests as
    // "KV/ROT|nos. 1-320".
    r["Di_Marks1"] = std::string("KV/ROT\r\nnos. 1-320");
    r["Di_Marks2"] = std::string("320 bags\r\ncafé em grãos");
    r["Di_Gross1"] = 1234567.5;
    r["Di_Gross2"] = std::string("kgs");
    r["Di_Measu1"] = 0.5;
    r["Di_Measu2"] = std::string("cbm");
    // A stored zero differs from an empty field: it has to appear as 0.000, whereas a table
    // without records leaves the same edit blank.
    r["Di_Gross3"] = 0.0;
    r["Di_Gross4"] = std::string("kgs");
    // Plain text here, so it is shown as written whatever the locale; the date format test swaps
    // the column for a real date.
    r["Di_DataRef"] = std::string("18/12/2026");
    return r;
}

TBalloonWindow* visibleBalloon() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* balloon = qobject_cast<TBalloonWindow*>(w); balloon && balloon->isVisible())
            return balloon;
    }
    return nullptr;
}

// Counts hidden windows as well as visible ones, so zero means that they have been destroyed and
// not merely closed.
int readingWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<TF_BLLeitura*>(w) != nullptr;
    return n;
}

} // namespace

class ReadingWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Numbers the files bl1.db, bl2.db and so on, giving each opening a fresh file in the shared
    // folder.
    int files_ = 0;

    // Writes a B/L file and opens it the way the manifest window accepts one.
    void openBL(const std::vector<fixture::BLRecord>& records,
                const fixture::BLOptions& options = {}) {
        const QString name = QString("bl%1.db").arg(++files_);
        fixture::makeBLTable(dir_.filePath(name).toStdString(), records, options);
        TTable* table = DM_BL->Tbl_BL;
        // The table has to be closed before it is pointed at another file. Opening it again comes
        // last, after folder, name, type and exclusive mode are set.
        table->setActive(false);
        table->setDatabaseName(dir_.path() + "/");
        table->setTableName(name);
        table->setTableType(ttParadox);
        table->setExclusive(true);
        table->setActive(true);
        // Display formats go on once the table is open and its fields can be looked up. The null
        // check lets a table through that was written without one of these columns.
        for (const char* quantity : {"Di_Gross1", "Di_Measu1", "Di_Gross3"}) {
            if (TField* f = table->FindField(quantity)) f->setDisplayFormat(kQuantityFormat);
        }
    }

    // Memo lines are joined with a bar so that line breaks show in a comparison. A null pointer or
    // another kind of control gives an empty string, so a caller expecting empty text must first
    // make sure that the control exists.
    static QString shown(QWidget* control) {
        if (auto* edit = qobject_cast<TDBEdit*>(control)) return edit->text();
        if (auto* memo = qobject_cast<TDBMemo*>(control)) return memo->Lines().join('|');
        return QString();
    }

private slots:
    void initTestCase() {
        // The data module must exist before the first openBL, which uses DM_BL without a check.
        // The application object owns it, so no test deletes it.
        Application().Initialize();
        DM_BL = new TDM_BL(qApp);
    }

    // Qt Test calls this after each data row too, and also when a check has failed. Windows built
    // on a test's stack are already gone by then, so none is left showing a closed table.
    void cleanup() { DM_BL->Tbl_BL->setActive(false); }

    void recordShownFieldByField_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // As stored.
        QTest::newRow("shipper line 1")
            << "DBEdit14" << QString::fromUtf8("Exportadora São João Ltda");
        QTest::newRow("shipper line 5") << "DBEdit18"
                                        << "Santos - sp";
        QTest::newRow("consignee line 1") << "DBEdit19"
                                          << "Koffie Import b.v.";
        QTest::newRow("empty consignee line") << "DBEdit20"
                                              << "";
        QTest::newRow("notify line 3") << "DBEdit26"
                                       << "same as consignee";
        QTest::newRow("booking number") << "DBEdit3"
                                        << "Bk-9931x";
        QTest::newRow("file date") << "DBEdit30"
                                   << "18/12/2026";
        // In capitals.
        QTest::newRow("B/L number") << "DBEdit1"
                                    << "HBL-0042A";
        QTest::newRow("shipper's reference") << "DBEdit2"
                                             << "REF 77/B";
        QTest::newRow("vessel") << "DBEdit4" << QString::fromUtf8("MV ATLÂNTICO");
        QTest::newRow("port of loading") << "DBEdit5"
                                         << "SANTOS";
        QTest::newRow("port of discharge") << "DBEdit8"
                                           << "ROTTERDAM";
        QTest::newRow("final destination") << "DBEdit9"
                                           << "DUISBURG";
        QTest::newRow("freight payable") << "DBEdit10" << QString::fromUtf8("SÃO PAULO");
        QTest::newRow("gross weight unit") << "DBEdit7"
                                           << "KGS";
        QTest::newRow("measurement unit") << "DBEdit12"
                                          << "CBM";
        QTest::newRow("net weight unit") << "DBEdit29"
                                         << "KGS";
        // In the quantity format.
        QTest::newRow("gross weight") << "DBEdit6"
                                      << "1,234,567.500";
        QTest::newRow("measurement") << "DBEdit11"
                                     << "0.500";
        QTest::newRow("net weight") << "DBEdit13"
                                    << "0.000";
        // Memos, line by line.
        QTest::newRow("marks") << "DBMemo1"
                               << "KV/ROT|nos. 1-320";
        QTest::newRow("description") << "DBMemo2" << QString::fromUtf8("320 bags|café em grãos");
    }
    void recordShownFieldByField() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The table is opened before the window is built, because the constructor looks up the
        // fields and throws when one is absent.
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* w = form.findChild<QWidget*>(control);
        // Needed before the comparison: for the "empty consignee line" row a control that was not
        // found would otherwise pass as empty text.
        QVERIFY(w);
        QCOMPARE(shown(w), text);
    }

    // Today's date and a file date held in a date column, as the regional settings write dates:
    // with the century.
    void datesInTheSystemsShortFormat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << "en_US"
                               << "12/19/2026";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "19/12/2026";
    }
    void datesInTheSystemsShortFormat() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // The format settings are read from the default locale, so they are fetched again after
        // each change of it. Both must be in place before the window is built and writes today's
        // date in its status bar.
        QLocale::setDefault(QLocale(locale));
        GetFormatSettings();
        SetDateTimeClock([] { return QDateTime(QDate(2026, 12, 19), QTime(10, 0)); });
        // The day number below adds two counts: EncodeDate's from 30 December 1899 and the days up
        // to that date. For 19 December 2026 this is 46375 + 693594 = 739969.
        fixture::BLRecord r = mixedCaseBL();
        // Paradox counts days from 1 January of year 1.
        r["Di_DataRef"] = paradox::Date{static_cast<int32_t>(EncodeDate(2026, 12, 19)) + 693594};
        fixture::BLOptions dateColumn;
        // The column type has to change together with the value; in the default table this column
        // holds text.
        dateColumn.retype = {{"Di_DataRef", paradox::FieldType::Date}};
        openBL({r}, dateColumn);
        TF_BLLeitura form(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Both texts are taken before the clock and locale are put back, and compared only
        // afterwards. A failed comparison leaves the function at once and would otherwise carry
        // the changed settings into later tests.
        const QString file = shown(form.findChild<QWidget*>(QStringLiteral("DBEdit30")));
        const QString today = form.StatusBar1->PanelText(1);
        SetDateTimeClock({});
        QLocale::setDefault(QLocale::system());
        GetFormatSettings();
        QCOMPARE(file, expected);
        QCOMPARE(today, expected);
    }

    void emptyTableShowsEmptyFields() {
        openBL({});
        TF_BLLeitura form(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto edits = form.findChildren<TDBEdit*>();
        const auto memos = form.findChildren<TDBMemo*>();
        // The exact counts keep the loops below from passing on too few controls. They agree with
        // the tab order test: 23 edits on the first page, 7 edits and both memos on the second.
        QCOMPARE(edits.size(), 30);
        QCOMPARE(memos.size(), 2);
        for (QWidget* w : edits) QVERIFY2(shown(w).isEmpty(), qPrintable(w->objectName()));
        for (QWidget* w : memos) QVERIFY2(shown(w).isEmpty(), qPrintable(w->objectName()));

        // From here on the fixed parts are checked, which must appear even when the table has no
        // record.
        QCOMPARE(form.Label1->Caption(), "Korvane do Brasil");
        QCOMPARE(form.Image1->Picture()->Width(), 235);
        QCOMPARE(form.Image1->Picture()->Height(), 69);
        QCOMPARE(form.StatusBar1->PanelText(0), "Korvane");
        QCOMPARE(form.StatusBar1->PanelText(1), DateToStr(Date()));
        QCOMPARE(form.StatusBar1->PanelText(2), QString::fromUtf8("Versão 1.0"));
        QCOMPARE(form.StatusBar1->PanelText(3), "About");
        QCOMPARE(form.StatusBar1->PanelText(4), "");
        QCOMPARE(form.StatusBar1->PanelText(5), "Visualizar");
    }

    void nothingCanBeChanged_data() {
        // Rows cover the different kinds of control: a plain edit, one that capitalises, a
        // formatted number and a memo.
        QTest::addColumn<QString>("control");
        QTest::newRow("flat edit") << "DBEdit14";
        QTest::newRow("capitals edit") << "DBEdit1";
        QTest::newRow("quantity") << "DBEdit6";
        QTest::newRow("memo") << "DBMemo2";
    }
    void nothingCanBeChanged() {
        QFETCH(QString, control);
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        form.activateWindow(); // no window manager here to do it
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget* w = form.findChild<QWidget*>(control);
        // The control sits in a container on its tab sheet, so the sheet is two parents up. Its
        // page must be in front before setFocus, since a control on a hidden page cannot take the
        // focus.
        form.PageControl1->setCurrentWidget(w->parentWidget()->parentWidget());
        w->setFocus();
        const QString before = shown(w);
        QTest::keyClicks(w, "xyz");
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(shown(w), before);
        // Unchanged text alone would not show that the keys had put the table into edit mode;
        // browse state rules that out.
        QCOMPARE(DM_BL->Tbl_BL->State(), dsBrowse);
        // Neither Esc nor Enter closes the window.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }

    void opensWithoutFocusedField() {
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        form.activateWindow(); // no window manager here to do it
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The panel takes the initial focus, so no field shows a caret or selection when the
        // window opens.
        QCOMPARE(QApplication::focusWidget(), form.Panel1);
        QVERIFY(form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    // The tab sheets lie where the original platform puts them inside the page control.
    void tabSheetPlacement() {
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Each page is brought to the front before it is measured. Positions are mapped to the
        // page control itself, because a QTabWidget keeps its pages inside an inner stacked
        // widget.
        for (int page : {0, 1}) {
            form.PageControl1->setCurrentIndex(page);
            QWidget* sheet = form.PageControl1->currentWidget();
            QCOMPARE(sheet->mapTo(form.PageControl1, QPoint(0, 0)), QPoint(4, 24));
            QCOMPARE(sheet->size(), QSize(731, 356));
        }
    }

    // Auto-sized labels take the widths of the layout, also inside group boxes whose caption is bold.
    void labelWidths_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        // Widths in pixels depend on the font, its weight and the caption, so a change to any of
        // them shows up here. All these labels share the height of 13 checked below.
        const std::pair<const char*, int> labels[] = {
            {"Label3", 64}, {"Label4", 83},  {"Label5", 62},   {"Label2", 80},   {"Label7", 127},
            {"Label9", 85}, {"Label10", 87}, {"Label11", 149}, {"Label13", 124}, {"Label6", 27},
            {"Label8", 43}, {"Label17", 27}, {"Label16", 43},  {"Label15", 27},  {"Label12", 43}};
        for (const auto& [name, width] : labels) QTest::newRow(name) << name << width;
    }
    void labelWidths() {
        QFETCH(QString, label);
        QFETCH(int, width);
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* w = form.findChild<TLabel*>(label);
        QVERIFY(w);
        QCOMPARE(w->width(), width);
        QCOMPARE(w->height(), 13);
    }

    void tabOrder_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QStringList first;
        // Adds DBEdit14 to DBEdit28, fifteen fields in numeric order; the eight that follow are
        // listed singly because their order is not numeric.
        for (int i = 14; i <= 28; ++i) first << QString("DBEdit%1").arg(i);
        // The booking number comes before the shipper's reference.
        first << "DBEdit3"
              << "DBEdit2"
              << "DBEdit1"
              << "DBEdit4"
              << "DBEdit5"
              << "DBEdit8"
              << "DBEdit10"
              << "DBEdit9";
        QTest::newRow("first page") << 0 << first;
        QTest::newRow("second page")
            << 1 << QStringList{"DBMemo1",  "DBMemo2",  "DBEdit6",  "DBEdit7", "DBEdit11",
                                "DBEdit12", "DBEdit13", "DBEdit29", "DBEdit30"};
    }
    void tabOrder() {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.PageControl1->setCurrentIndex(page);
        form.PageControl1->tabBar()->setFocus();
        // The page control, then its page's fields, then the tool panel's close button.
        QStringList expected = order;
        // The close button is expected right after the last field, so any other control that
        // accepted the Tab key would shift the list and fail the comparison.
        expected << "BB_Fechar";
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, so each step starts
            // where the previous one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        // One more Tab has to wrap round to the tab bar, which closes the circle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.PageControl1->tabBar());
    }

    void secondOpeningStartsOnFirstPage() {
        openBL({mixedCaseBL()});
        TF_Manifesto manifest;
        // openBL works on the table directly and not through the manifest window, so the button is
        // enabled by hand; click() does nothing on a disabled button.
        manifest.SB_BL->setEnabled(true);
        for (int opening = 0; opening < 2; ++opening) {
            // The answer has to be ready before the click, which does not return while the modal
            // window is open. The first round leaves the second page in front, so the second round
            // would notice if the page were remembered.
            ModalAnswerer answerer({closeAfter([&](QWidget* modal) {
                auto* form = qobject_cast<TF_BLLeitura*>(modal);
                QVERIFY(form);
                QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
                form->PageControl1->setCurrentWidget(form->TabSheet2);
            })});
            manifest.SB_BL->click();
            QVERIFY2(answerer.waitForAnswered(), "no modal window came up");
            QCOMPARE(readingWindows(), 0); // freed when its modal show returns
        }
    }

    void statusPanelOpensAboutBox_data() {
        QTest::addColumn<int>("panel");
        // Panels 0 to 5 are tried one by one, including panel 4, which has no text.
        for (int i = 0; i < 6; ++i) QTest::addRow("panel %d", i) << i;
    }
    void statusPanelOpensAboutBox() {
        QFETCH(int, panel);
        openBL({mixedCaseBL()});
        TF_BLLeitura form(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The rectangle is in the status bar's own coordinates, as the simulated click expects.
        const QPoint at = form.StatusBar1->PanelRect(panel).center();
        ModalAnswerer answerer({closeAfter([&](QWidget* modal) {
            auto* box = qobject_cast<TAboutBox*>(modal);
            QVERIFY(box);
            // This Label11 belongs to the about box and is not the label of the same name in the
            // reading window.
            QCOMPARE(box->Label11->Caption(), "1.0");
        })});
        QTest::mouseClick(form.StatusBar1, Qt::LeftButton, {}, at);
        QVERIFY2(answerer.waitForAnswered(), "no modal window came up");
        QVERIFY(form.isVisible());
    }

    void hintsAreBalloonsWhileWindowExists() {
        openBL({mixedCaseBL()});
        // A second top-level window with one hinted button and one empty area. The area serves as
        // a resting place without a hint, so that coming back to the button starts a new one.
        QWidget elsewhere;
        elsewhere.setGeometry(0, 0, 200, 100);
        auto* plain = new QPushButton("Open", &elsewhere);
        plain->setGeometry(10, 10, 80, 25);
        plain->setToolTip("File Open (.DB)");
        auto* away = new QWidget(&elsewhere);
        away->setGeometry(100, 50, 80, 40);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

        // Created on the heap because the test must destroy it halfway and then go on using the
        // other window.
        auto* form = new TF_BLLeitura(nullptr);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTest::mouseMove(form->SB_Impressao, QPoint(40, 12));
        QTRY_VERIFY_WITH_TIMEOUT(visibleBalloon(), 3000);
        QCOMPARE(visibleBalloon()->lines(), QStringList{QString::fromUtf8("Impressão")});
        QCOMPARE(visibleBalloon()->font().bold(), true);
        QVERIFY(!QToolTip::isVisible());

        // Windows that are not the reading window get balloons too while it exists.
        QTest::mouseMove(away, QPoint(5, 5));
        QTRY_VERIFY(away->underMouse());
        QTest::mouseMove(plain, QPoint(20, 12));
        // Waits for the text as well as for a balloon, since the one from the print button may
        // still be showing when the mouse arrives.
        QTRY_VERIFY_WITH_TIMEOUT(
            visibleBalloon() && visibleBalloon()->lines() == QStringList{"File Open (.DB)"}, 3000);

        // Closing by the button merely hides the window here; it is the delete that ends the
        // balloon hints, and a balloon still showing has to go with it at once.
        QTest::mouseClick(form->BB_Fechar, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        delete form;
        QVERIFY(!visibleBalloon());

        QTest::mouseMove(away, QPoint(10, 10));
        QTRY_VERIFY(away->underMouse());
        QTest::mouseMove(plain, QPoint(25, 12));
        // The same button now gets the ordinary tooltip, with the same text.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), "File Open (.DB)");
        QVERIFY(!visibleBalloon());
    }

    void missingFieldFailsTheBuilding() {
        fixture::BLOptions withoutDate;
        // Leaves the column out of the file altogether, unlike an empty value, which the window
        // accepts.
        withoutDate.drop = {"Di_DataRef"};
        openBL({mixedCaseBL()}, withoutDate);
        try {
            TF_BLLeitura form(nullptr);
            // Reached only if the constructor did not throw. Otherwise the handler checks that the
            // message names both the control and the field.
            QFAIL("the window was built");
        } catch (const EDatabaseError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), "DBEdit30: Field 'Di_DataRef' not found");
        }
        // An exception during building must not leave a partly built window among the top-level
        // widgets.
        QCOMPARE(readingWindows(), 0);

        // Opened from the manifest window, the error reaches the default error box.
        TF_Manifesto manifest;
        manifest.SB_BL->setEnabled(true);
        ModalAnswerer answerer({closeAfter([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            // The error box shows the exception's text with a full stop added, so the two expected
            // strings differ by that one character.
            QCOMPARE(box->text(), "DBEdit30: Field 'Di_DataRef' not found.");
        })});
        manifest.SB_BL->click();
        QVERIFY2(answerer.waitForAnswered(), "no modal window came up");
        QCOMPARE(readingWindows(), 0);
    }
};

// Creates the QApplication before any test function runs; initTestCase depends on it when it hands
// qApp over as the data module's owner.
QTEST_MAIN(ReadingWindowTest)
#include "tst_blleitura.moc"
