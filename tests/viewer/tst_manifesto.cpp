// The manifest window: its start state, opening B/L files, the grid and its keys, deleting a
// B/L, and ending the program.

#include "tests/support/ManifestoWindow.h"
#include "tests/support/FileDialog.h"
#include "tests/support/Inputs.h"
#include "tests/support/Modal.h"
#include "tests/support/ParadoxWriter.h"

#include "platform/data/DataModel.h"
#include "platform/format/DateTime.h"
#include "platform/paradox/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Answers the open dialog: with a path, chooses it; with an empty path, cancels.
std::function<void(QWidget*)> choose(const QString& path, QStringList* seen = nullptr) {
    return [path, seen](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        if (seen) {
            *seen << dialog->windowTitle() << dialog->nameFilters().join(QLatin1Char(';'))
                  << dialog->selectedFiles().value(0)
                  << (dialog->testOption(QFileDialog::DontUseNativeDialog) ? "qt" : "native")
                  << (dialog->fileMode() == QFileDialog::AnyFile ? "any" : "existing");
        }
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            typeAndAccept(dialog, path);
        }
    };
}

std::function<void(QWidget*)> pressButton(const QString& text) {
    return [text](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == text) {
                b->click();
                return;
            }
        w->close();
    };
}

std::function<void(QWidget*)> pressKey(Qt::Key key) {
    return [key](QWidget* w) { QTest::keyClick(w, key); };
}

// A process that holds a file open exclusively until it is told to let go.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            char c = 0;
            try {
                auto table = paradox::Table::open(path, true);
                c = 1;
                (void)!write(ready[1], &c, 1);
                (void)!read(release[0], &c, 1);
            } catch (...) {
                (void)!write(ready[1], &c, 1);
            }
            _exit(0);
        }
        char c = 0;
        locked_ = read(ready[0], &c, 1) == 1 && c == 1;
        releaseFd_ = release[1];
        close(ready[0]);
        close(ready[1]);
        close(release[0]);
    }
    ~LockHolder() {
        if (pid_ > 0) {
            char c = 0;
            (void)!write(releaseFd_, &c, 1);
            close(releaseFd_);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

QString blNumber(int n) {
    return QString::fromStdString(
        std::get<std::string>(fixture::sampleBL(n).at("Di_BillofLading")));
}

} // namespace

class TestManifesto : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    TF_Manifesto* form_ = nullptr;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A B/L file of count records from the fixture writer.
    QString blFile(const QString& name, int count, const fixture::BLOptions& options = {}) {
        std::vector<fixture::BLRecord> records;
        for (int i = 1; i <= count; ++i) records.push_back(fixture::sampleBL(i));
        fixture::makeBLTable(path(name).toStdString(), records, options);
        return path(name);
    }

    QString makeFile(const QString& kind) {
        if (kind == QLatin1String("bl") || kind == QLatin1String("same"))
            return blFile(QStringLiteral("BL.DB"), 5);
        if (kind == QLatin1String("empty")) return blFile(QStringLiteral("EMPTY.DB"), 0);
        if (kind == QLatin1String("nogross3")) {
            fixture::BLOptions o;
            o.drop = {"Di_Gross3"};
            return blFile(QStringLiteral("NOGROSS3.DB"), 3, o);
        }
        if (kind == QLatin1String("gross1text")) {
            fixture::BLOptions o;
            o.retype = {{"Di_Gross1", paradox::FieldType::Alpha}};
            return blFile(QStringLiteral("TEXTGROSS.DB"), 3, o);
        }
        if (kind == QLatin1String("nobl")) {
            fixture::TableSpec spec;
            spec.columns = {{"Name", paradox::FieldType::Alpha, 20},
                            {"Amount", paradox::FieldType::Number, 8}};
            spec.rows = {{std::string("Pallets"), 4.0}, {std::string("Crates"), 7.0}};
            fixture::writeTable(path(QStringLiteral("CARGO.DB")).toStdString(), spec);
            return path(QStringLiteral("CARGO.DB"));
        }
        if (kind == QLatin1String("garbage")) {
            QFile f(path(QStringLiteral("NOTES.DB")));
            f.open(QIODevice::WriteOnly);
            f.write("These are notes, not a table.\n");
            return f.fileName();
        }
        if (kind == QLatin1String("otherext")) {
            blFile(QStringLiteral("OTHER.DB"), 4);
            QFile::rename(path(QStringLiteral("OTHER.DB")), path(QStringLiteral("OTHER.dat")));
            return path(QStringLiteral("OTHER.dat"));
        }
        if (kind == QLatin1String("missing") || kind == QLatin1String("locked"))
            return kind == QLatin1String("locked") ? blFile(QStringLiteral("LOCKED.DB"), 2)
                                                   : path(QStringLiteral("NOWHERE.DB"));
        return {};
    }

    // Presses Open and answers the dialog and whatever box follows.
    QList<SeenModal> open(const QString& file, QStringList* dialogSeen = nullptr) {
        ModalAnswerer answerer({choose(file, dialogSeen), pressButton(QStringLiteral("OK"))});
        form_->SB_Open->click();
        settle();
        return answerer.seen();
    }

    int rows() const { return form_->DBGrid1->model()->rowCount(); }
    bool bound() const { return form_->DBGrid1->DataSource() == DM_BL->DS_BL; }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        startProgram();
    }

    void init() { QVERIFY(showManifesto(form_)); }

    void cleanup() {
        closeManifesto(form_);
        for (const QString& f : QDir(dir_.path()).entryList(QDir::Files)) QFile::remove(path(f));
    }

    void windowLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 751, 41) << "";
        QTest::newRow("SB_BL") << "SB_BL" << QRect(16, 8, 113, 25) << "B/L - View";
        QTest::newRow("SB_Open") << "SB_Open" << QRect(536, 8, 65, 25) << "File Open (.DB)";
        QTest::newRow("SB_Calendario") << "SB_Calendario" << QRect(608, 8, 25, 25) << "Calendar";
        QTest::newRow("SB_Calculadora")
            << "SB_Calculadora" << QRect(640, 8, 25, 25) << "Calculator";
        QTest::newRow("SB_AboutBox") << "SB_AboutBox" << QRect(672, 8, 25, 25) << "About";
        QTest::newRow("BB_Fechar") << "BB_Fechar" << QRect(712, 4, 33, 33) << "Exit";
        QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 396, 751, 19) << "";
        QTest::newRow("DBGrid1") << "DBGrid1" << QRect(8, 48, 737, 341) << "";
    }
    void windowLayout() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, hint);
        auto* w = form_->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(w->toolTip(), hint);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Bill of Lading"));
        QCOMPARE(form_->size(), QSize(751, 415));
        QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void startState() {
        QCOMPARE(form_->StatusBar1->PanelText(0), QStringLiteral("KORVANE do Brasil Ltda."));
        QCOMPARE(form_->StatusBar1->PanelText(1), DateToStr(Date()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form_->Panel1));
        QVERIFY(!form_->SB_BL->isEnabled());
        QVERIFY(!bound());
        QCOMPARE(rows(), 0);
        QCOMPARE(form_->DBGrid1->model()->columnCount(), 4);
        // The titles stand over one blank row: its bottom line is drawn, nothing below it.
        const QImage cells = form_->DBGrid1->viewport()->grab().toImage();
        const int rowHeight = form_->DBGrid1->recordRowHeight();
        const QRgb background = cells.pixel(60, rowHeight + 10);
        QVERIFY(cells.pixel(60, rowHeight - 1) != background);
        QCOMPARE(cells.pixel(60, rowHeight + 1), background);
        QCOMPARE(cells.pixel(60, rowHeight - 5), background);

        // B, Alt+B and Ctrl+Delete do nothing; nothing modal comes up.
        ModalAnswerer answerer;
        QSignalSpy spy(form_->SB_BL, &QAbstractButton::clicked);
        QTest::keyClick(form_->Panel1, Qt::Key_B);
        QTest::keyClick(form_->Panel1, Qt::Key_B, Qt::AltModifier);
        form_->DBGrid1->setFocus();
        QTest::keyClick(form_->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        settle();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(answerer.seen().size(), 0);
    }

    // Panel 1 writes the date as the system's regional settings do (`date +%x`), century included.
    void statusDateAsTheSystemWritesIt() {
        SetDateTimeClock([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); });
        form_->FormShow(form_);
        SetDateTimeClock({});
        QProcess date;
        date.start(QStringLiteral("date"),
                   {QStringLiteral("-d"), QStringLiteral("2026-03-01"), QStringLiteral("+%x")});
        QVERIFY(date.waitForFinished());
        const QString expected = QString::fromLocal8Bit(date.readAllStandardOutput()).trimmed();
        QVERIFY(expected.contains(QLatin1String("2026")));
        QCOMPARE(form_->StatusBar1->PanelText(1), expected);
    }

    void gridColumns() {
        QHeaderView* header = form_->DBGrid1->horizontalHeader();
        const QStringList titles{QStringLiteral("H B/L No."), QStringLiteral("Shipper"),
                                 QStringLiteral("Consignee"), QStringLiteral("Notify")};
        const int widths[] = {140, 200, 200, 200};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(form_->DBGrid1->model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
            QCOMPARE(header->sectionSize(i), widths[i] + 1); // with its line
        }
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(!header->sectionsMovable());
        QVERIFY(form_->DBGrid1->TitleFont().bold());
        QCOMPARE(form_->DBGrid1->TitleFontColor(), QColor(0, 0, 128));
        QCOMPARE(form_->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(form_->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Each outcome of Open, from no file or from an accepted one.
    void openFile_data() {
        QTest::addColumn<bool>("fromAccepted");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");  // "", "error" or "info"
        QTest::addColumn<QString>("text"); // exact text; for engine errors, the file name it holds
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("isBound");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("rowCount");

        QTest::newRow("accepted") << false << "bl"
                                  << ""
                                  << "" << true << true << true << 5;
        QTest::newRow("empty table accepted") << false << "empty"
                                              << ""
                                              << "" << true << true << true << 0;
        QTest::newRow("other extension") << false << "otherext"
                                         << ""
                                         << "" << true << true << true << 4;
        QTest::newRow("same file again") << true << "same"
                                         << ""
                                         << "" << true << true << true << 5;
        QTest::newRow("second file replaces first") << true << "empty"
                                                    << ""
                                                    << "" << true << true << true << 0;
        QTest::newRow("rejected") << false << "nobl"
                                  << "info" << QString::fromUtf8("Arquivo não contém B/L.") << false
                                  << false << false << 0;
        QTest::newRow("rejected after accepted")
            << true << "nobl"
            << "info" << QString::fromUtf8("Arquivo não contém B/L.") << false << false << false
            << 0;
        QTest::newRow("cancelled") << false << "cancel"
                                   << ""
                                   << "" << false << false << false << 0;
        QTest::newRow("cancelled while open") << true << "cancel"
                                              << ""
                                              << "" << true << true << true << 5;
        QTest::newRow("does not exist") << false << "missing"
                                        << "error"
                                        << "NOWHERE.DB" << false << false << false << 0;
        QTest::newRow("does not exist, after accepted")
            << true << "missing"
            << "error"
            << "NOWHERE.DB" << false << true << true << 0;
        QTest::newRow("locked elsewhere") << false << "locked"
                                          << "error"
                                          << "LOCKED.DB" << false << false << false << 0;
        QTest::newRow("not a table") << false << "garbage"
                                     << "error"
                                     << "NOTES.DB" << false << false << false << 0;
        QTest::newRow("without Di_Gross3")
            << false << "nogross3"
            << "error"
            << "Tbl_BL: Field 'Di_Gross3' not found." << true << false << false << 0;
        QTest::newRow("text Di_Gross1") << false << "gross1text"
                                        << "error"
                                        << "Di_Gross1" << true << false << false << 0;
    }
    void openFile() {
        QFETCH(bool, fromAccepted);
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, active);
        QFETCH(bool, isBound);
        QFETCH(bool, enabled);
        QFETCH(int, rowCount);

        if (fromAccepted) {
            QCOMPARE(open(makeFile(QStringLiteral("bl"))).size(), 1);
            QCOMPARE(rows(), 5);
        }
        const QString file = kind == QLatin1String("cancel") ? QString() : makeFile(kind);
        std::unique_ptr<LockHolder> lock;
        if (kind == QLatin1String("locked")) {
            lock = std::make_unique<LockHolder>(file.toStdString());
            QVERIFY(lock->locked());
        }
        const QList<SeenModal> seen = open(file);
        const QList<SeenModal> boxes = seen.mid(1); // the first one is the file dialog
        QCOMPARE(seen.value(0).className, QStringLiteral("QFileDialog"));
        if (box.isEmpty()) {
            QCOMPARE(boxes.size(), 0);
        } else {
            QCOMPARE(boxes.size(), 1);
            if (box == QLatin1String("info")) {
                QCOMPARE(boxes[0].title, QString::fromUtf8("Informação"));
                QCOMPARE(boxes[0].text, text);
            } else {
                QCOMPARE(boxes[0].title, QStringLiteral("KORVANE"));
                QCOMPARE(boxes[0].icon, int(QMessageBox::Critical));
                QVERIFY2(boxes[0].text.contains(text), qPrintable(boxes[0].text));
                QCOMPARE(boxes[0].text, TApplication::ErrorText(boxes[0].text));
            }
        }
        QCOMPARE(DM_BL->Tbl_BL->Active(), active);
        QCOMPARE(bound(), isBound);
        QCOMPARE(form_->SB_BL->isEnabled(), enabled);
        QCOMPARE(rows(), rowCount);
        if (!file.isEmpty()) {
            // Folder with its separator and the name with its extension, set also when opening failed.
            QCOMPARE(DM_BL->Tbl_BL->DatabaseName(), dir_.path() + QLatin1Char('/'));
            QCOMPARE(DM_BL->Tbl_BL->TableName(), QFileInfo(file).fileName());
            QCOMPARE(DM_BL->Tbl_BL->TableType(), ttParadox);
            QVERIFY(DM_BL->Tbl_BL->Exclusive());
        }
        if (kind == QLatin1String("nogross3")) {
            QCOMPARE(DM_BL->Tbl_BL->FieldByName(QStringLiteral("Di_Gross1"))->DisplayFormat(),
                     QStringLiteral("###,###,##0.000"));
            QCOMPARE(DM_BL->Tbl_BL->FieldByName(QStringLiteral("Di_Measu1"))->DisplayFormat(),
                     QStringLiteral("###,###,##0.000"));
        }
        if (kind == QLatin1String("bl")) {
            for (const char* name : {"Di_Gross1", "Di_Measu1", "Di_Gross3"})
                QCOMPARE(DM_BL->Tbl_BL->FieldByName(QString::fromLatin1(name))->DisplayFormat(),
                         QStringLiteral("###,###,##0.000"));
            QCOMPARE(form_->DBGrid1->model()->index(0, 0).data().toString(), blNumber(1));
            QCOMPARE(DM_BL->Tbl_BL->RecNo(), 1);
        }
    }

    void openDialogSettings() {
        const QString file = makeFile(QStringLiteral("bl"));
        QStringList first, second;
        open(file, &first);
        QCOMPARE(first.value(0), QStringLiteral("OPEN - Bill of Lading"));
        QCOMPARE(first.value(1),
                 QStringLiteral("Files (*.DB)")); // Qt folds the blank before the mask
        QCOMPARE(first.value(3), QStringLiteral("qt"));
        QCOMPARE(first.value(4), QStringLiteral("any"));
        open(QString(), &second);        // cancelled
        QCOMPARE(second.value(2), file); // starts at the name chosen last
    }

    void sampleOpens() {
        // Part of the checkout: missing, it is a fault, not a reason to skip.
        const QString source = testsupport::sourceDir() + QStringLiteral("/examples/");
        QVERIFY2(QFile::exists(source + QStringLiteral("MANIFESTO.DB")),
                 "examples/MANIFESTO.DB not found");
        for (const char* ext : {"DB", "MB"})
            QVERIFY(QFile::copy(source + QStringLiteral("MANIFESTO.") + QLatin1String(ext),
                                path(QStringLiteral("MANIFESTO.") + QLatin1String(ext))));
        QVERIFY(open(path(QStringLiteral("MANIFESTO.DB"))).size() == 1);
        QCOMPARE(rows(), 12);
        QVERIFY(form_->SB_BL->isEnabled());
        const QString shot = qEnvironmentVariable("BLV_SCREENSHOT");
        if (!shot.isEmpty()) form_->grab().save(shot);
    }

    // Moving in the grid moves the dataset; nothing is appended or edited.
    void gridKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("recNo");
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << 2;
        QTest::newRow("down twice, up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 2;
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << 2;
        QTest::newRow("left at first") << QList<int>{Qt::Key_Left} << 1;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 40;
        QTest::newRow("end, down: no append") << QList<int>{Qt::Key_End, Qt::Key_Down} << 40;
        QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 1;
        QTest::newRow("insert") << QList<int>{Qt::Key_Insert} << 1;
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << -1; // by the visible rows
        QTest::newRow("end, page up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << -40;
    }
    void gridKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, recNo);
        blFile(QStringLiteral("FORTY.DB"), 40);
        open(path(QStringLiteral("FORTY.DB")));
        QCOMPARE(rows(), 40);
        form_->DBGrid1->setFocus();
        for (int k : keys) QTest::keyClick(form_->DBGrid1, Qt::Key(k));
        const int page = form_->DBGrid1->visibleRowCount();
        const int expected = recNo == -1 ? 1 + page : recNo == -40 ? 40 - page : recNo;
        QCOMPARE(DM_BL->Tbl_BL->RecNo(), expected);
        QCOMPARE(form_->DBGrid1->currentIndex().row(), expected - 1);
        QCOMPARE(DM_BL->Tbl_BL->RecordCount(), 40);
        QCOMPARE(DM_BL->Tbl_BL->State(), dsBrowse);
    }

    // The grid shows where its cursor is: after an open, on the first rows and first column with
    // the first record highlighted; after any move, with the current row in view.
    void cursorStaysInView_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("recNo");
        QTest::newRow("reopen after end") << "end,reopen" << 1;
        QTest::newRow("other file after end") << "end,other" << 1;
        QTest::newRow("reopen after scrolling away") << "scroll,reopen" << 1;
        QTest::newRow("end") << "end" << 40;
        QTest::newRow("end, home") << "end,home" << 1;
        QTest::newRow("delete after scrolling away") << "down,scroll,delete" << 2;
        QTest::newRow("delete the last") << "end,delete" << 39;
        QTest::newRow("cursor moved by the dataset") << "recno30" << 30;
    }
    void cursorStaysInView() {
        QFETCH(QString, steps);
        QFETCH(int, recNo);
        TDBGrid* grid = form_->DBGrid1;
        blFile(QStringLiteral("FORTY.DB"), 40);
        blFile(QStringLiteral("OTHER.DB"), 30);
        open(path(QStringLiteral("FORTY.DB")));
        grid->setFocus();
        for (const QString& step : steps.split(QLatin1Char(','))) {
            if (step == QLatin1String("end")) QTest::keyClick(grid, Qt::Key_End);
            if (step == QLatin1String("home")) QTest::keyClick(grid, Qt::Key_Home);
            if (step == QLatin1String("down")) QTest::keyClick(grid, Qt::Key_Down);
            if (step == QLatin1String("reopen")) open(path(QStringLiteral("FORTY.DB")));
            if (step == QLatin1String("other")) open(path(QStringLiteral("OTHER.DB")));
            if (step == QLatin1String("recno30")) DM_BL->Tbl_BL->setRecNo(30);
            if (step == QLatin1String("scroll")) {
                grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
                grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            }
            if (step == QLatin1String("delete")) {
                ModalAnswerer answerer({pressButton(QStringLiteral("OK"))});
                QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
                QCOMPARE(answerer.seen().size(), 1);
            }
            settle();
        }
        QCOMPARE(DM_BL->Tbl_BL->RecNo(), recNo);
        const int row = recNo - 1;
        QCOMPARE(grid->currentIndex().row(), row);
        QVERIFY(grid->selectionModel()->isRowSelected(row, {}));
        // The row lies wholly inside the viewport and is drawn highlighted.
        const int top = grid->rowViewportPosition(row);
        QVERIFY2(top >= 0 && top + grid->rowHeight(row) <= grid->viewport()->height(),
                 qPrintable(QStringLiteral("row %1 at %2").arg(row).arg(top)));
        const QImage cells = grid->viewport()->grab().toImage();
        const int x = grid->columnViewportPosition(grid->horizontalHeader()->logicalIndexAt(0)) + 1;
        QCOMPARE(QColor(cells.pixel(x, top + grid->rowHeight(row) / 2)),
                 grid->palette().color(QPalette::Highlight));
        if (steps.endsWith(QLatin1String("reopen")) || steps.endsWith(QLatin1String("other"))) {
            QCOMPARE(grid->verticalScrollBar()->value(), 0);
            QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        }
    }

    // Sideways the grid moves by whole columns: the first column shown is never cut, and at the
    // far right the last column is shown whole.
    void scrollsByWholeColumns() {
        TDBGrid* grid = form_->DBGrid1;
        open(blFile(QStringLiteral("FORTY.DB"), 40));
        QScrollBar* bar = grid->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0); // the four columns are wider than the grid
        QHeaderView* header = grid->horizontalHeader();
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            settle();
            const int first = header->logicalIndexAt(0);
            QCOMPARE(header->sectionViewportPosition(first), 0);
        }
        const int last = header->count() - 1;
        QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <=
                grid->viewport()->width());
        // Dragging the bar lands on a column boundary too.
        bar->setSliderPosition(bar->maximum() / 2);
        settle();
        QCOMPARE(header->sectionViewportPosition(header->logicalIndexAt(0)), 0);
    }

    void gridPassesTabAndLetters() {
        open(makeFile(QStringLiteral("bl")));
        // The window takes the focus back from the closed dialog when the X server says so;
        // with no window manager to hand it back, and under load, ask for it.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
        form_->DBGrid1->setFocus();
        QTest::keyClick(form_->DBGrid1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form_->BB_Fechar));
        QTest::keyClick(form_->BB_Fechar, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form_->DBGrid1));
        QTest::keyClick(form_->DBGrid1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form_->BB_Fechar));
        // A letter typed in the grid reaches the buttons' accelerators.
        form_->DBGrid1->setFocus();
        QSignalSpy spy(form_->SB_BL, &QAbstractButton::clicked);
        {
            ModalAnswerer closeWhatOpens; // the reading window
            QTest::keyClick(form_->DBGrid1, Qt::Key_B);
        }
        QCOMPARE(spy.count(), 1);
        QStringList dialog;
        ModalAnswerer answerer({choose(QString(), &dialog)});
        QTest::keyClick(form_->DBGrid1, Qt::Key_O);
        QCOMPARE(dialog.value(0), QStringLiteral("OPEN - Bill of Lading"));
    }

    void missingColumnShowsEmptyCells() {
        fixture::BLOptions o;
        o.drop = {"Di_Notify1"};
        open(blFile(QStringLiteral("NONOTIFY.DB"), 2, o));
        QCOMPARE(rows(), 2);
        QCOMPARE(form_->DBGrid1->model()->columnCount(), 4);
        QCOMPARE(form_->DBGrid1->model()->index(0, 3).data().toString(), QString());
        QCOMPARE(form_->DBGrid1->model()->index(0, 0).data().toString(), blNumber(1));
    }

    // Ctrl+Delete: the confirmation box; OK deletes from the file, anything else keeps it.
    void deleteRecord_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("ok") << "OK" << true;
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("esc") << "Esc" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void deleteRecord() {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        const QString file = blFile(QStringLiteral("DEL.DB"), 4);
        open(file);
        form_->DBGrid1->setFocus();
        QTest::keyClick(form_->DBGrid1, Qt::Key_Down);
        const QString victim =
            DM_BL->Tbl_BL->FieldByName(QStringLiteral("Di_BillofLading"))->AsString();
        QCOMPARE(victim, blNumber(2));

        std::function<void(QWidget*)> reply =
            answer == QLatin1String("Esc")     ? pressKey(Qt::Key_Escape)
            : answer == QLatin1String("close") ? [](QWidget* w) { w->close(); }
                                               : pressButton(answer);
        ModalAnswerer answerer({reply});
        QTest::keyClick(form_->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen()[0].title, QStringLiteral("Confirm"));
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Delete record?"));
        QCOMPARE(answerer.seen()[0].icon, int(QMessageBox::Question));
        QCOMPARE(rows(), deleted ? 3 : 4);

        // What the file holds once closed, read by the engine itself.
        DM_BL->Tbl_BL->setActive(false);
        auto table = paradox::Table::open(file.toStdString(), false);
        QCOMPARE(table->recordCount(), deleted ? 3u : 4u);
        const int col = table->findField("Di_BillofLading");
        bool found = false;
        for (uint32_t r = 0; r < table->recordCount(); ++r)
            found = found || std::get<std::string>(table->value(r, col)) == victim.toStdString();
        QCOMPARE(found, !deleted);
    }

    void deleteOnEmptyTableDoesNothing() {
        open(makeFile(QStringLiteral("empty")));
        QVERIFY(bound());
        ModalAnswerer answerer;
        form_->DBGrid1->setFocus();
        QTest::keyClick(form_->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        settle();
        QCOMPARE(answerer.seen().size(), 0);
    }

    void exitClosesTableAndEnds() {
        open(makeFile(QStringLiteral("bl")));
        QVERIFY(DM_BL->Tbl_BL->Active());
        ModalAnswerer answerer;
        form_->BB_Fechar->click();
        QTRY_VERIFY(!DM_BL->Tbl_BL->Active());
        QTRY_VERIFY(Application().Terminated());
        settle();
        QCOMPARE(answerer.seen().size(), 0);
    }

    void closeBoxClosesTableAndEnds() {
        open(makeFile(QStringLiteral("bl")));
        ModalAnswerer answerer;
        QVERIFY(form_->close());
        QVERIFY(!form_->isVisible());
        QVERIFY(!DM_BL->Tbl_BL->Active());
        QVERIFY(Application().Terminated());
        QCOMPARE(answerer.seen().size(), 0);
    }

    // SIGTERM reaches the close query on the GUI thread: the table closed, the program ending.
    void terminateSignalRunsCloseQuery() {
        // Opened directly: once the program is ending, no modal dialog runs any more.
        const QString file = makeFile(QStringLiteral("bl"));
        DM_BL->Tbl_BL->setDatabaseName(QFileInfo(file).absolutePath() + QLatin1Char('/'));
        DM_BL->Tbl_BL->setTableName(QFileInfo(file).fileName());
        DM_BL->Tbl_BL->setExclusive(true);
        DM_BL->Tbl_BL->setActive(true);
        CloseOnSessionEnd(form_);
        ModalAnswerer answerer;
        QVERIFY(::kill(getpid(), SIGTERM) == 0);
        QTRY_VERIFY(!DM_BL->Tbl_BL->Active());
        QVERIFY(!form_->isVisible());
        QVERIFY(Application().Terminated());
        QCOMPARE(answerer.seen().size(), 0);
    }
};

QTEST_MAIN(TestManifesto)
#include "tst_manifesto.moc"
