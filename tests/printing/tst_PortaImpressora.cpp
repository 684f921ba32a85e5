// The print-options window on a private print server: Print, Setup, Preview and Cancel, the
// report filling, and a system without printers. Jobs are captured with their printer, copies
// and document.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include <signal.h>

#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRMemo.h"
#include "platform/report/QRPrint.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/Printer.h"
#include "platform/ui/SpeedButton.h"
#include "printing/U_BLPrint.h"
#include "printing/U_PortaImpressora.h"
#include "tests/support/CupsServer.h"
#include "tests/support/Inputs.h"
#include "tests/support/Modal.h"
#include "tests/support/ParadoxWriter.h"
#include "tests/support/PageOcr.h"
#include "tests/support/PdfText.h"

using testsupport::CapturedJob;
using testsupport::CupsServer;
using testsupport::PdfText;

namespace {

// Largest distance allowed between a measured and an expected text edge: 168.49, for example,
// accepts 168.19 to 168.79.
constexpr double kTol = 0.3;

// Holds the pending waits of one test; cleared after each, so none outlives what it captured.
QObject* waits = nullptr;
// Answers the modal windows of one test, in the order they come up; gone with the test.
ModalAnswerer* modals = nullptr;

// Runs action once condition holds (polled from the event loop, nested loops included): for the
// preview, which is not modal.
void when(std::function<bool()> condition, std::function<void()> action, int timeoutMs = 15000) {
    // Owned by waits, so deleting waits in cleanup() destroys the timer together with its lambda.
    // That matters because the captured functions often refer to locals of the test that has just
    // returned.
    auto* timer = new QTimer(waits);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (condition()) {
            // Stopped before action runs: action may enter a nested event loop, where a live timer
            // would fire again and run it a second time. deleteLater is used because the timer is
            // still delivering its own signal here.
            timer->stop();
            timer->deleteLater();
            action();
        } else if (clock.elapsed() > timeoutMs) {
            // Giving up is silent and action does not run. Tests that depend on it therefore set a
            // flag inside action and check the flag afterwards.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Hidden windows are passed over, so a preview that was closed but not yet freed counts as gone.
// Gives null when no preview is up.
QWidget* previewWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == u"Print Preview") return w;
    }
    return nullptr;
}

// Whether a modal window is a T, for answers given before the windows' order is known.
template <typename T>
bool isA(QWidget* w) {
    return qobject_cast<T*>(w) != nullptr;
}

// Shows the window modally; whileOpen runs once it is up and the active modal window.
int runModal(TF_PortaImpressora* form, std::function<void()> whileOpen) {
    // Queued before ShowModal, which does not return until the window closes. The predicate ties
    // the step to this very form, so another modal window cannot use it up. whileOpen may capture
    // the caller's locals by reference, since the caller waits here meanwhile.
    modals->then([whileOpen](QWidget*) { whileOpen(); }, [form](QWidget* w) { return w == form; });
    return ShowModal(form);
}

// Answers the next print dialog: printer by name and copies, or cancel when printer is empty.
void answerPrintDialog(const QString& printer, int copies, bool* seen = nullptr) {
    // Call this before the click that opens the dialog, because that click does not return while
    // the dialog is up. seen, when given, must outlive the dialog; it lets a test tell a cancelled
    // dialog from one that did not appear.
    modals->then(
        [=](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            if (seen) *seen = true;
            if (printer.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* printers = dialog->findChild<QComboBox*>(u"printers"_qs);
            auto* count = dialog->findChild<QSpinBox*>(u"copies"_qs);
            // An unknown name makes findText give -1, which clears the selection instead of
            // leaving the previous printer chosen.
            if (printers) printers->setCurrentIndex(printers->findText(printer));
            if (count) count->setValue(copies);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        },
        isA<QPrintDialog>);
}

// Closes the next error box and records its text.
void answerErrorBox(QString* text) {
    // text is written only when a box comes up. A test that expects no error queues this too and
    // checks that its string stayed empty; an unused answer goes with modals in cleanup().
    modals->then(
        [=](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            *text = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        isA<QMessageBox>);
}

void click(QAbstractButton* b) {
    // Returns after the button's handler has returned, so answers for windows that the handler
    // opens must be queued first.
    QTest::mouseClick(b, Qt::LeftButton);
}

QString caption(const char* label) {
    // F_BLPrint is dereferenced unchecked: call this while the report form exists, in practice
    // while the preview is up. label is the object name, not the text.
    return F_BLPrint->findChild<TQRLabel*>(QLatin1String(label))->Caption();
}

// Calls read(report) when a report form made by form is freed, while its labels still exist.
class BeforeReportFreed : public QObject {
public:
    BeforeReportFreed(QWidget* form, std::function<void(QObject*)> read) : read_(std::move(read)) {
        // The watcher must not outlive its use: it is declared after the form and dies first, so
        // children freed by the form's own destruction are not reported.
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // When ChildAdded arrives the child may still be under construction, so its class
            // cannot be told yet. The decision waits for destroyed, which Qt emits before it
            // deletes the object's children; a child that still has TQRLabel descendants then is
            // taken for the report form, while buttons and message boxes are passed over.
            if (child->isWidgetType())
                connect(child, &QObject::destroyed, this, [this](QObject* gone) {
                    if (gone->findChild<TQRLabel*>()) read_(gone);
                });
        }
        // The events are observed, not consumed, so the form behaves as it would without the
        // filter.
        return false;
    }

private:
    std::function<void(QObject*)> read_;
};

} // namespace

class TestPortaImpressora : public QObject {
    Q_OBJECT

    CupsServer cups_;
    QTemporaryDir dir_;
    // Owned by the test object and the parent of table_ and its data source; it is made once and
    // serves every test.
    QObject* dm_ = nullptr;
    TTable* table_ = nullptr;
    // Numbers the table files, so each openBL call writes a new one (bl1.db, bl2.db and so on) and
    // does not overwrite the file that table_ still has open.
    int files_ = 0;

    void openBL(const std::vector<fixture::BLRecord>& records,
                const fixture::BLOptions& options = {}) {
        const QString name = QStringLiteral("bl%1.db").arg(++files_);
        fixture::makeBLTable(dir_.filePath(name).toStdString(), records, options);
        // Closed before its directory and name change, and opened again as the last step. A test
        // may therefore call openBL again to replace the table that init() opened.
        table_->Close();
        table_->setDatabaseName(dir_.path() + u'/');
        table_->setTableName(name);
        table_->setTableType(ttParadox);
        table_->setExclusive(true);
        table_->Open();
    }

    // The base record that tests copy and alter. Its values are the ones looked for in print:
    // under en_US the gross of 2500.0 appears as 2,500.000.
    static fixture::BLRecord record() {
        fixture::BLRecord r = fixture::sampleBL(1);
        r["Di_BillofLading"] = std::string("BL-4711");
        r["Di_Shipper1"] = std::string("ACME EXPORTS");
        r["Di_Gross1"] = 2500.0;
        r["Di_Gross2"] = std::string("KGS");
        return r;
    }

    // Returns whatever has been captured once the wait ends, which may be fewer or more jobs than
    // expected. Callers compare the size before they index the list.
    QList<CapturedJob> jobsAfter(int expected) {
        cups_.waitForJobs(expected);
        return cups_.jobs();
    }

    // Jobs the print server has not finished (waiting, held or printing); -1 when it cannot
    // tell.
    int unfinishedJobs() const {
        QProcess lpstat;
        // Lists one job per line, so counting line ends counts the jobs. The socket path directs
        // the question to the private server.
        lpstat.start(u"lpstat"_qs, {u"-h"_qs, cups_.socketPath(), u"-o"_qs});
        if (!lpstat.waitForFinished(10000) || lpstat.exitCode() != 0) return -1;
        return int(lpstat.readAllStandardOutput().count('\n'));
    }

    // Prints nothing: a job reaches the server before the print call that makes it returns,
    // and is then either unfinished or, printed, captured.
    bool nothingPrinted() {
        settle();
        // The order of the two checks matters. A job may finish between them: asked first, the
        // queue still shows it as unfinished, or it has already been captured when jobs() is read.
        // The other way round, such a job could slip past both. A failed lpstat gives -1, which is
        // not 0 and so fails the test instead of passing for silence.
        return unfinishedJobs() == 0 && cups_.jobs().isEmpty();
    }

private slots:
    void initTestCase() {
        QString error;
        QREQUIRE_INPUT(cups_.start(&error), u"a private print server: "_qs + error);
        QVERIFY2(cups_.addPrinter(u"Alpha"_qs, &error), qPrintable(error));
        QVERIFY2(cups_.addPrinter(u"Beta"_qs, &error), qPrintable(error));
        // Tests that do not choose a printer expect Alpha in Label5 and in the captured job, so a
        // test that changes the default has to restore it.
        QVERIFY2(cups_.setDefault(u"Alpha"_qs, &error), qPrintable(error));
        Application().Initialize();
        Application().setTitle(u"KORVANE"_qs);
        dm_ = new QObject(this);
        dm_->setObjectName(u"DM_BL"_qs);
        table_ = new TTable(dm_);
        // This name is part of the error texts that fillWithoutAField expects, such as "Tbl_BL:
        // Field 'Di_Gross2' not found."
        table_->setName(u"Tbl_BL"_qs);
        auto* source = new TDataSource(dm_);
        source->setName(u"DS_BL"_qs);
        source->setAutoEdit(false);
        source->setDataSet(table_);
    }

    // Runs before each data row as well as before each plain test, so every row starts with an
    // empty job list, a fresh table and no answers left from the row before.
    void init() {
        waits = new QObject(this);
        modals = new ModalAnswerer;
        cups_.clearJobs();
        // fillQuantities changes the default locale and does not put it back; this line does so
        // for whatever runs next.
        QLocale::setDefault(QLocale(u"en_US"_qs));
        openBL({record()});
    }

    // Also runs after a test that left early on a failed check, when waits and answers may still
    // be pending.
    void cleanup() {
        delete waits;
        waits = nullptr;
        delete modals;
        modals = nullptr;
    }

    void printPrintsOneCopyOnTheDefaultPrinter() {
        TF_PortaImpressora form(nullptr);
        QString label;
        QWidget* focus = nullptr;
        // State is collected while the window is open and compared after runModal. A failing
        // QCOMPARE inside the lambda would leave just the lambda, not the test, and could leave
        // the modal window open.
        runModal(&form, [&] {
            label = form.Label5->Caption();
            focus = form.focusWidget();
            click(form.BB_OK);
        });
        QCOMPARE(label, u"Alpha"_qs);
        QCOMPARE(focus, form.BB_Cancela);
        QVERIFY(!form.isVisible());
        const auto jobs = jobsAfter(1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].printer, u"Alpha"_qs);
        QCOMPARE(jobs[0].copies, 1);
        const PdfText pdf = PdfText::read(jobs[0].document);
        QCOMPARE(pdf.pages.size(), 1);
        const auto number = pdf.find(u"BL-4711"_qs);
        QVERIFY(number);
        QVERIFY(std::abs(number->left() - 168.49) <= kTol &&
                std::abs(number->top() - 14.23) <= kTol);
        const auto shipper = pdf.find(u"ACME EXPORTS"_qs);
        QVERIFY(shipper);
        QVERIFY(std::abs(shipper->left() - 14.23) <= kTol &&
                std::abs(shipper->top() - 16.35) <= kTol);
        // 2500.0 from record(), with the three decimals and the en_US separators set in init().
        const auto gross = pdf.find(u"2,500.000"_qs);
        QVERIFY(gross);
        QVERIFY(std::abs(gross->right() - 194.41) <= kTol &&
                std::abs(gross->top() - 97.58) <= kTol);
    }

    // Values that grow over the caption to their right print in full: read from the printed
    // picture, where a caption painted over them would hide their end.
    void longValuesPrintWhole() {
        const QString vessel = u"BA\u00CDA DE TODOS OS SANTOS V.402N"_qs;
        const QString destination = u"SAO BERNARDO CAMP"_qs;
        fixture::BLRecord r = record();
        r["Di_LocalVessel"] = vessel.toStdString();
        r["Di_FinalDestination"] = destination.toStdString();
        openBL({r});
        TF_PortaImpressora form(nullptr);
        runModal(&form, [&] { click(form.BB_OK); });
        const auto jobs = jobsAfter(1);
        QCOMPARE(jobs.size(), 1);
        const PdfText pdf = PdfText::read(jobs[0].document);
        for (const QString& value : {vessel, destination}) {
            const auto box = pdf.find(value, 0);
            QVERIFY2(box, qPrintable(value));
            QString error;
            // Text covered by a caption is still found by the PDF text search above, so that
            // search only supplies the box. Reading the rendered picture inside the box is what
            // shows whether the end of the value can be seen.
            const QString read = testsupport::readPdfLine(jobs[0].document, 0, *box, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(testsupport::plainText(read), testsupport::plainText(value));
        }
    }

    // Focus opens on Cancel: Enter presses the focused button, not the default Print, and Esc is
    // Cancel; neither prints. Tab from Cancel goes into the two hidden memos, which take no typing.
    void keysOnTheOpenWindow_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("closes");
        QTest::newRow("enter") << QList<int>{Qt::Key_Return} << true;
        QTest::newRow("keypad enter") << QList<int>{Qt::Key_Enter} << true;
        QTest::newRow("escape") << QList<int>{Qt::Key_Escape} << true;
        QTest::newRow("tab, typing")
            << QList<int>{Qt::Key_Tab, Qt::Key_X, Qt::Key_Tab, Qt::Key_Y} << false;
    }
    void keysOnTheOpenWindow() {
        QFETCH(QList<int>, keys);
        QFETCH(bool, closes);
        TF_PortaImpressora form(nullptr);
        // Taken before any key is sent, to show at the end that the typed letters changed neither
        // memo.
        const QString marks = form.DBMemo1->toPlainText(), goods = form.DBMemo2->toPlainText();
        QList<QWidget*> focused;
        bool openAfter = false;
        const int result = runModal(&form, [&] {
            for (int key : keys) {
                // The target is looked up again for each key, so a letter goes to the widget that
                // the Tab before it moved to.
                QTest::keyClick(form.focusWidget(), Qt::Key(key));
                focused << form.focusWidget();
            }
            // Read before done(), which closes the window in every row and would hide whether the
            // keys had already closed it. In the Tab row, done() is what lets runModal return.
            openAfter = form.isVisible();
            form.done(mrCancel);
        });
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(openAfter, !closes);
        if (!closes) {
            // One entry per key: Tab moves to DBMemo1, X leaves the focus there, Tab moves on to
            // DBMemo2, and Y stays there. The second Tab thus leaves the memo instead of being
            // typed into it.
            QCOMPARE(focused,
                     (QList<QWidget*>{form.DBMemo1, form.DBMemo1, form.DBMemo2, form.DBMemo2}));
            QCOMPARE(form.DBMemo1->toPlainText(), marks);
            QCOMPARE(form.DBMemo2->toPlainText(), goods);
        }
        QVERIFY(nothingPrinted());
    }

    void setupPrintsOnTheChosenPrinterThenBackToDefault() {
        {
            TF_PortaImpressora form(nullptr);
            runModal(&form, [&] {
                // Queued inside the open window and before the click, because the print dialog
                // runs within the Setup button's handler.
                answerPrintDialog(u"Beta"_qs, 3);
                click(form.SB_Setup);
            });
            QVERIFY(!form.isVisible());
            const auto jobs = jobsAfter(1);
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs[0].printer, u"Beta"_qs);
            QCOMPARE(jobs[0].copies, 3);
        }
        // Without this, the three copies on Beta would still be in the list, and the second
        // window's job would not be the first entry.
        cups_.clearJobs();
        TF_PortaImpressora again(nullptr);
        QString label;
        runModal(&again, [&] {
            label = again.Label5->Caption();
            click(again.BB_OK);
        });
        // Neither Beta nor the three copies carry over: a new window starts again from the default
        // printer with one copy.
        QCOMPARE(label, u"Alpha"_qs);
        const auto jobs = jobsAfter(1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].printer, u"Alpha"_qs);
        QCOMPARE(jobs[0].copies, 1);
    }

    // Setup's dialog, its options opened and another printer picked: the printer and the copies
    // are there, and nothing that printing would ignore (pages, page set, order, collation).
    void setupOffersOnlyPrinterAndCopies() {
        TF_PortaImpressora form(nullptr);
        QStringList shown;
        bool choices = false;
        // Object names of widgets inside Qt's print dialog. A name that the dialog does not have
        // finds nothing and so counts as not shown.
        const QStringList ignored = {
            u"printRange"_qs,       u"from"_qs,          u"to"_qs,
            u"pagesRadioButton"_qs, u"pagesLineEdit"_qs, u"pageSetCombo"_qs,
            u"reverse"_qs,          u"collate"_qs,       u"printSelection"_qs,
            u"printCurrentPage"_qs, u"properties"_qs,    u"duplexLong"_qs,
            u"grayscale"_qs};
        runModal(&form, [&] {
            modals->then(
                [&](QWidget* w) {
                    auto* dialog = qobject_cast<QPrintDialog*>(w);
                    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
                        // Opens the part of the dialog that starts folded; its widgets would
                        // otherwise count as hidden whatever the program had done about them.
                        if (b->text().startsWith(u"&Options"_qs)) b->click();
                    }
                    auto* printers = dialog->findChild<QComboBox*>(u"printers"_qs);
                    printers->setCurrentIndex(printers->findText(u"Beta"_qs));
                    // Lets the dialog react to the opened options and to the new printer before
                    // visibility is read, since either can show or hide widgets.
                    QApplication::processEvents();
                    auto* copies = dialog->findChild<QSpinBox*>(u"copies"_qs);
                    choices = printers->isVisible() && copies && copies->isVisible();
                    for (const QString& name : ignored) {
                        for (QWidget* w : dialog->findChildren<QWidget*>(name)) {
                            // Names are collected instead of failing at once, so a failed
                            // comparison lists each offending widget.
                            if (w->isVisible()) shown << name;
                        }
                    }
                    dialog->reject();
                },
                isA<QPrintDialog>);
            click(form.SB_Setup);
            // Rejecting the dialog leaves the options window open, so it still has to be closed
            // here.
            click(form.BB_Cancela);
        });
        // Also proves that the dialog was examined: had it not come up, shown would be empty and
        // the next check would pass for nothing.
        QVERIFY(choices);
        QCOMPARE(shown, QStringList());
        QVERIFY(nothingPrinted());
    }

    void setupCancelledKeepsTheWindowOpen() {
        TF_PortaImpressora form(nullptr);
        bool seen = false, openAfter = false;
        QString label;
        runModal(&form, [&] {
            // An empty printer name makes the answer reject the dialog; the copies are then
            // ignored.
            answerPrintDialog(QString(), 0, &seen);
            click(form.SB_Setup);
            openAfter = form.isVisible();
            label = form.Label5->Caption();
            click(form.BB_Cancela);
        });
        // Without this check, a Setup button that opened no dialog at all would pass the rest of
        // the test.
        QVERIFY(seen);
        QVERIFY(openAfter);
        QCOMPARE(label, u"Alpha"_qs);
        QVERIFY(nothingPrinted());
    }

    void previewClosesTheWindowAfterIt() {
        TF_PortaImpressora form(nullptr);
        bool formOpenDuringPreview = false, previewSeen = false;
        runModal(&form, [&] {
            // The wait is set up before the click and runs from the event loop while the preview
            // is up. ModalAnswerer cannot serve here, because the preview is not modal.
            when([] { return previewWindow() != nullptr; },
                 [&] {
                     previewSeen = true;
                     formOpenDuringPreview = form.isVisible() && !previewWindow()->isModal();
                     previewWindow()->close();
                 });
            click(form.SB_Preview);
        });
        QVERIFY(previewSeen);
        QVERIFY(formOpenDuringPreview);
        QVERIFY(!form.isVisible());
        // Closing the preview ends both windows: the options window, still visible a moment ago,
        // has gone as well.
        QVERIFY(!previewWindow());
        QVERIFY(nothingPrinted());
    }

    void buttonsPressedDuringPreview_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("Print") << true;
        QTest::newRow("Cancel") << false;
    }

    void buttonsPressedDuringPreview() {
        QFETCH(bool, print);
        TF_PortaImpressora form(nullptr);
        bool bothOpen = false;
        runModal(&form, [&] {
            when([] { return previewWindow() != nullptr; },
                 [&] {
                     click(print ? static_cast<QAbstractButton*>(form.BB_OK) : form.BB_Cancela);
                     // Gives the press time to take effect before the windows are examined. Both
                     // must still be open then, so neither Print nor Cancel ends the preview by
                     // itself.
                     settle();
                     bothOpen = form.isVisible() && previewWindow();
                     previewWindow()->close();
                 });
            click(form.SB_Preview);
        });
        QVERIFY(bothOpen);
        QVERIFY(!form.isVisible());
        // The press made during the preview counts: Print yields one job on the default printer,
        // Cancel none, and either way the options window is closed once the preview is.
        if (print) {
            const auto jobs = jobsAfter(1);
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs[0].printer, u"Alpha"_qs);
            QCOMPARE(jobs[0].copies, 1);
        } else {
            QVERIFY(nothingPrinted());
        }
    }

    void noPrinterShowsTheErrorAndOpensAnyway() {
        QVERIFY(cups_.removePrinter(u"Alpha"_qs));
        QVERIFY(cups_.removePrinter(u"Beta"_qs));
        // The server is shared by the whole test class, so the printers must come back even when a
        // check below ends this test early.
        const auto restore = qScopeGuard([this] {
            cups_.addPrinter(u"Alpha"_qs);
            cups_.addPrinter(u"Beta"_qs);
            cups_.setDefault(u"Alpha"_qs);
        });
        TF_PortaImpressora form(nullptr);
        QString text, label;
        // Queued ahead of the window's own step because the error box comes up first, before the
        // window can be used.
        answerErrorBox(&text);
        runModal(&form, [&] {
            label = form.Label5->Caption();
            click(form.BB_Cancela);
        });
        QCOMPARE(text, u"There is no default printer currently selected."_qs);
        // The caption keeps the text it was designed with, which equals the label's name, since
        // there is no printer name to put in its place.
        QCOMPARE(label, u"Label5"_qs);
    }

    // The default printer changed or removed outside the program, before the window opens or
    // while it is open: Label5 and the job always name the same printer, and a printer gone
    // since the window named it is an error naming it, with nothing printed.
    void defaultPrinterChangedOutside_data() {
        QTest::addColumn<bool>("remove"); // else Beta becomes the default
        QTest::addColumn<bool>("whileOpen");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("printedOn"); // empty: nothing printed
        QTest::addColumn<QString>("error");
        QTest::newRow("changed before opening") << false << false << "Beta"
                                                << "Beta" << QString();
        QTest::newRow("changed while open") << false << true << "Alpha"
                                            << "Alpha" << QString();
        QTest::newRow("removed before opening")
            << true << false << "Label5" << QString()
            << "There is no default printer currently selected.";
        QTest::newRow("removed while open")
            << true << true << "Alpha" << QString() << "The printer Alpha is no longer available.";
    }

    void defaultPrinterChangedOutside() {
        QFETCH(bool, remove);
        QFETCH(bool, whileOpen);
        QFETCH(QString, label);
        QFETCH(QString, printedOn);
        QFETCH(QString, error);
        // Covers both kinds of change: it adds Alpha again if it was removed and makes it the
        // default again if Beta had taken over.
        const auto restore = qScopeGuard([this] {
            cups_.addPrinter(u"Alpha"_qs);
            cups_.setDefault(u"Alpha"_qs);
        });
        // The window has named the default once before, as in a session that printed already.
        {
            TF_PortaImpressora first(nullptr);
            runModal(&first, [&] { click(first.BB_Cancela); });
        }
        // Called either before the form is made or from inside the open window, depending on
        // whileOpen. A failed QVERIFY here is recorded but leaves just this lambda.
        const auto change = [&] {
            QVERIFY(remove ? cups_.removePrinter(u"Alpha"_qs) : cups_.setDefault(u"Beta"_qs));
        };
        if (!whileOpen) change();
        TF_PortaImpressora form(nullptr);
        QString shown, box;
        answerErrorBox(&box);
        runModal(&form, [&] {
            shown = form.Label5->Caption();
            if (whileOpen) change();
            // Cancel is pressed in one row only, where the printer was gone before opening and the
            // error has been shown already. With Alpha removed while the window is open, Print
            // must be pressed, because that press is what brings up the error.
            if (printedOn.isEmpty() && !whileOpen) {
                click(form.BB_Cancela);
            } else {
                click(form.BB_OK);
            }
        });
        QCOMPARE(shown, label);
        // In the rows where a job is printed, error is empty and so must box be: no message
        // appeared.
        QCOMPARE(box, error);
        if (printedOn.isEmpty()) {
            QVERIFY(nothingPrinted());
        } else {
            const auto jobs = jobsAfter(1);
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs[0].printer, printedOn);
        }
    }

    // The print system as a stand-in lp first on PATH: one that does not answer (cancelled in
    // the progress window, or past the time limit), one that refuses the job with its own
    // message, and one that queues the job and then hangs (cancelled: the job is withdrawn).
    // The windows stay live meanwhile, and nothing reaches the printer.
    void printSystemTroubles_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("cancel"); // in the progress window, once lp runs
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<QString>("error");
        // exec replaces the shell with sleep under the same process number, so the number in the
        // pid file is that of the hanging process itself. The file also tells the test that lp has
        // started.
        const QString hang = u"echo $$ >\"$(dirname \"$0\")/pid\"; exec sleep 60"_qs;
        QTest::newRow("no answer, cancelled") << hang << true << 30000 << QString();
        // The short limit of 1000 ms is what the message reports as 1 s. The other rows get 30000
        // ms, so that the limit does not interfere with them.
        QTest::newRow("no answer, time limit")
            << hang << false << 1000
            << "Printing on Alpha failed: the print system did not answer within 1 s.";
        QTest::newRow("refused")
            << u"echo 'lp: The printer or class does not exist.' >&2; exit 1"_qs << false << 30000
            << "Printing on Alpha failed: lp: The printer or class does not "
               "exist.";
        // The real lp queues the job on hold, so it cannot print before it is withdrawn, and the
        // script then hangs like the first one. If queuing fails, it exits at once and writes no
        // pid file.
        QTest::newRow("queued, then cancelled")
            << u"/usr/bin/lp -H hold \"$@\" || exit 1; "_qs + hang << true << 30000 << QString();
    }

    void printSystemTroubles() {
        QFETCH(QString, script);
        QFETCH(bool, cancel);
        QFETCH(int, limitMs);
        QFETCH(QString, error);
        QTemporaryDir bin;
        QFile lp(bin.filePath(u"lp"_qs));
        QVERIFY(lp.open(QIODevice::WriteOnly));
        lp.write((u"#!/bin/sh\n"_qs + script + u"\n"_qs).toUtf8());
        lp.close();
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Put in front, so that a search for lp finds the script first; the old path stays behind
        // it because the script itself needs dirname and sleep.
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        qr::setPrintSystemTimeLimit(std::chrono::milliseconds(limitMs));
        // PATH and the time limit belong to the whole process, so they are restored even when a
        // check fails. The guard is declared after bin and therefore runs before the script's
        // directory is deleted.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            qr::setPrintSystemTimeLimit(std::chrono::seconds(30));
        });
        const QString pidFile = bin.filePath(u"pid"_qs);

        TF_PortaImpressora form(nullptr);
        QString box, progressText;
        bool liveWhileHanging = false;
        answerErrorBox(&box);
        runModal(&form, [&] {
            if (cancel) {
                // Waiting for the pid file makes sure that the cancel comes while lp is running,
                // not before it was started.
                when([&] { return QFileInfo::exists(pidFile); },
                     [&] {
                         QProgressDialog* progress = nullptr;
                         for (QWidget* w : QApplication::topLevelWidgets()) {
                             if (w->isVisible() && w->windowTitle() == u"Printing progress")
                                 progress = qobject_cast<QProgressDialog*>(w);
                         }
                         liveWhileHanging = progress && form.isVisible();
                         // With no progress window there is nothing to press; liveWhileHanging
                         // stays false and fails the test below.
                         if (!progress) return;
                         progressText = progress->labelText();
                         click(progress->findChild<QPushButton*>());
                     });
            }
            click(form.BB_OK);
        });
        // Cancelling is not reported as an error, so box stays empty in the two rows that cancel.
        QCOMPARE(box, error);
        if (cancel) {
            QVERIFY(liveWhileHanging);
            QCOMPARE(progressText, u"Printing page 1 of 1"_qs);
        }
        QVERIFY(!form.isVisible());
        if (QFileInfo::exists(pidFile)) {
            QFile f(pidFile);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Signal 0 delivers nothing and merely asks whether the process exists. A nonzero
            // result means that it has ended and has also been collected by its parent, since an
            // uncollected process would still be found.
            QVERIFY2(::kill(f.readAll().trimmed().toInt(), 0) != 0, "lp still running");
        }
        // Nothing waits in the queue, nothing was printed.
        QProcess lpstat;
        lpstat.start(u"lpstat"_qs, {u"-o"_qs});
        QVERIFY(lpstat.waitForFinished(10000));
        QCOMPARE(QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed(), QString());
        QVERIFY(nothingPrinted());
    }

    // FillReport, seen through Preview: the report form is filled while the preview is up.
    void fillQuantities_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("value"); // invalid: an empty field
        QTest::addColumn<QString>("printed");
        for (const QString& loc : {u"en_US"_qs, u"pt_BR"_qs}) {
            const bool br = loc == u"pt_BR";
            // Adds the locale as the first column and names the row after it, as in "pt_BR zero";
            // the calls below append the value and the expected text.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(loc), name) << loc;
            };
            row("zero") << QVariant(0.0) << QString();
            row("negative") << QVariant(-5.0) << QString();
            row("empty") << QVariant() << QString();
            // Printing depends on the stored value, not on the rounded one: 0.0004 is above zero
            // and prints as 0.000, whereas 0.0 prints nothing.
            row("0.0004") << QVariant(0.0004) << (br ? u"0,000"_qs : u"0.000"_qs);
            row("0.0006") << QVariant(0.0006) << (br ? u"0,001"_qs : u"0.001"_qs);
            row("1234567.5") << QVariant(1234567.5)
                             << (br ? u"1.234.567,500"_qs : u"1,234,567.500"_qs);
        }
    }

    void fillQuantities() {
        QFETCH(QString, locale);
        QFETCH(QVariant, value);
        QFETCH(QString, printed);
        QLocale::setDefault(QLocale(locale));
        fixture::BLRecord r = record();
        // The three quantities get the same value, so one row checks them all; the units differ,
        // which would reveal a swapped pair.
        for (const char* field : {"Di_Gross1", "Di_Measu1", "Di_Gross3"}) {
            if (value.isValid())
                r[field] = value.toDouble();
            else
                r[field] = std::monostate();
        }
        r["Di_Gross2"] = std::string("KGS");
        r["Di_Measu2"] = std::string("CBM");
        r["Di_Gross4"] = std::string("TONS");
        openBL({r});
        const QStringList units = {u"KGS"_qs, u"CBM"_qs, u"TONS"_qs};
        QStringList captions;
        previewAndRead([&] {
            for (const char* l :
                 {"QRLabel40", "QRLabel41", "QRLabel42", "QRLabel43", "QRLabel44", "QRLabel45"}) {
                captions << caption(l);
            }
        });
        // previewAndRead reports its own failure but returns here all the same, so the size is
        // checked before the list is indexed.
        QCOMPARE(captions.size(), 6);
        // The captions come in pairs of quantity and unit. For i = 1 they are entries 2 and 3,
        // that is QRLabel42 and QRLabel43, with the unit CBM. The unit stays blank when the
        // quantity does, although its field holds text.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(captions[2 * i], printed);
            QCOMPARE(captions[2 * i + 1], printed.isEmpty() ? QString() : units[i]);
        }
    }

    void fillPositiveQuantityWithEmptyUnit() {
        fixture::BLRecord r = record();
        r["Di_Measu1"] = 7.25;
        // An empty unit does not suppress the quantity: 7.25 still prints, as 7.250, with nothing
        // beside it.
        r["Di_Measu2"] = std::monostate();
        openBL({r});
        QString value, unit;
        previewAndRead([&] {
            value = caption("QRLabel42");
            unit = caption("QRLabel43");
        });
        QCOMPARE(value, u"7.250"_qs);
        QCOMPARE(unit, QString());
    }

    void fillWithoutAField_data() {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<double>("gross");
        QTest::addColumn<QString>("error");       // empty: filled without error
        QTest::addColumn<QString>("lastWritten"); // label written last before the error
        QTest::addColumn<QString>("firstUntouched");
        // With a gross of zero the unit is not looked up, so its missing column goes unnoticed and
        // the preview opens.
        QTest::newRow("Di_Gross2, zero gross")
            << "Di_Gross2" << 0.0 << QString() << QString() << QString();
        // The positive gross is written to QRLabel40 first; looking up its unit then fails, and
        // the labels from QRLabel42 on keep their original text.
        QTest::newRow("Di_Gross2, positive gross")
            << "Di_Gross2" << 12.5 << "Tbl_BL: Field 'Di_Gross2' not found."
            << "QRLabel40"
            << "QRLabel42";
        QTest::newRow("Di_Cnee3") << "Di_Cnee3" << 12.5 << "Tbl_BL: Field 'Di_Cnee3' not found."
                                  << "QRLabel23"
                                  << "QRLabel24";
    }

    void fillWithoutAField() {
        QFETCH(QString, dropped);
        QFETCH(double, gross);
        QFETCH(QString, error);
        QFETCH(QString, lastWritten);
        QFETCH(QString, firstUntouched);
        fixture::BLRecord r = record();
        // Taken out of the record as well as the table, so that no value is left without a column
        // to hold it.
        r.erase(dropped.toStdString());
        r["Di_Gross1"] = gross;
        fixture::BLOptions options;
        options.drop = {dropped.toStdString()};
        openBL({r}, options);

        TF_PortaImpressora form(nullptr);
        QString box, last, untouched, gross1;
        bool previewed = false;
        // The report form is freed as the error leaves the handler.
        BeforeReportFreed watch(&form, [&](QObject* report) {
            if (lastWritten.isEmpty()) return;
            const auto text = [report](const QString& name) {
                return report->findChild<TQRLabel*>(name)->Caption();
            };
            last = text(lastWritten);
            untouched = text(firstUntouched);
        });
        runModal(&form, [&] {
            // Both outcomes are prepared for, the preview and the error box; which of them occurs
            // depends on the row.
            when([] { return previewWindow() != nullptr; },
                 [&] {
                     previewed = true;
                     gross1 = caption("QRLabel41");
                     previewWindow()->close();
                 });
            answerErrorBox(&box);
            click(form.SB_Preview);
            // A failed fill leaves the options window open, and it must be closed for runModal to
            // return. After a completed preview it has closed by itself.
            if (form.isVisible()) click(form.BB_Cancela);
        });
        QCOMPARE(box, error);
        // Freed whether the fill failed or not, and not named any longer.
        QVERIFY(form.findChildren<TF_BLPrint*>().isEmpty());
        QVERIFY(F_BLPrint == nullptr);
        QCOMPARE(previewed, error.isEmpty());
        if (!error.isEmpty()) {
            // Doubles as proof that the report form was seen being freed, since last is filled in
            // from there.
            QVERIFY(!last.isEmpty());
            QCOMPARE(untouched, firstUntouched); // still the form's own text
        } else {
            QCOMPARE(gross1, QString());
        }
        QVERIFY(nothingPrinted());
    }

    void fillMemos_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("goods");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("marks wider than the memo")
            << "MARKS AND NUMBERS THAT ARE FAR TOO WIDE FOR THE NARROW MEMO\r\nNO. 1-10"
            << "100 CARTONS";
    }

    void fillMemos() {
        QFETCH(QString, marks);
        QFETCH(QString, goods);
        fixture::BLRecord r = record();
        // An empty text is stored as a null field, not as an empty string.
        r["Di_Marks1"] = marks.isEmpty() ? fixture::Value() : fixture::Value(marks.toStdString());
        r["Di_Marks2"] = goods.isEmpty() ? fixture::Value() : fixture::Value(goods.toStdString());
        openBL({r});
        QStringList memo1, memo2, hidden1;
        previewAndRead([&] {
            memo1 = F_BLPrint->QRMemo1->Lines();
            memo2 = F_BLPrint->QRMemo2->Lines();
            // The report form's parent is the options window, which gives access to the hidden
            // memo while both exist.
            hidden1 = qobject_cast<TF_PortaImpressora*>(F_BLPrint->parent())->DBMemo1->Lines();
        });
        if (marks.isEmpty()) {
            QVERIFY(memo1.isEmpty());
            QVERIFY(memo2.isEmpty());
            return;
        }
        // The report gets the lines the hidden memo broke the text into.
        QCOMPARE(memo1, hidden1);
        // The text has two lines of its own, so more than two here means that the wide first line
        // was broken up.
        QVERIFY(memo1.size() > 2);
        QCOMPARE(memo1.last(), u"NO. 1-10"_qs);
        // The pieces of the first line are joined and compared without spaces, so it does not
        // matter whether a break keeps or drops the space it falls on. Lost or repeated letters
        // still fail.
        QCOMPARE(memo1.mid(0, memo1.size() - 1).join(QString()).remove(u' '),
                 QString(marks).section(u"\r\n"_qs, 0, 0).remove(u' '));
        QCOMPARE(memo2, QStringList{goods});
    }

private:
    // Presses Preview and runs read while the preview window is up, then closes everything.
    void previewAndRead(std::function<void()> read) {
        TF_PortaImpressora form(nullptr);
        bool previewed = false;
        runModal(&form, [&] {
            when([] { return previewWindow() != nullptr; },
                 [&] {
                     previewed = true;
                     // Read before the preview closes, since the report form and its labels are
                     // freed after that.
                     read();
                     previewWindow()->close();
                 });
            click(form.SB_Preview);
        });
        // Fails when the preview did not open within the time that when() allows, in which case
        // read did not run.
        QVERIFY(previewed);
    }
};

QTEST_MAIN(TestPortaImpressora)
#include "tst_PortaImpressora.moc"
