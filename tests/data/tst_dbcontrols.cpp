/*
 * Checks the data-aware edit and memo controls against a real table file written for each test.
 * DataModule supplies the named table and data source; a form names that source and a field on its
 * controls, and bindDataControls connects them. From then on, changes flow from table to data
 * source to control, which the tests provoke by moving, deleting, closing and destroying. Keyboard
 * input must not travel the other way. The memo's line list is compared with the lines its text
 * layout really produces.
 */
#include "DataTestUtil.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "tests/support/ParadoxWriter.h"
#include "ui_bindform.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPlainTextDocumentLayout>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include <memory>

// The data module as the program has it: DM_BL owning Tbl_BL and DS_BL, over a B/L file.
struct DataModule {
    // Owns the table and the source as its children, so the two raw pointers below are valid
    // exactly as long as this object keeps them.
    QObject module;
    TTable* table;
    TDataSource* source;

    DataModule() {
        module.setObjectName(QStringLiteral("DM_BL"));
        table = new TTable(&module);
        table->setName(QStringLiteral("Tbl_BL"));
        source = new TDataSource(&module);
        source->setName(QStringLiteral("DS_BL"));
        source->setDataSet(table);
        // With AutoEdit off, focus and typing in a control should not put the table into an
        // editing state.
        source->setAutoEdit(false);
    }

    // Writes a new BL.DB into the folder and opens it exclusively. It can be called again, since
    // it closes the table first.
    void open(const QTemporaryDir& dir, const std::vector<fixture::BLRecord>& records,
              const fixture::BLOptions& options = {}) {
        // Closing comes first because the file is about to be rewritten and the file properties
        // cannot change while the table is open.
        table->setActive(false);
        fixture::makeBLTable(dir.filePath(QStringLiteral("BL.DB")).toStdString(), records, options);
        table->setDatabaseName(dir.path() + u'/');
        table->setTableName(QStringLiteral("BL.DB"));
        table->setTableType(ttParadox);
        table->setExclusive(true);
        table->setActive(true);
    }
};

// The lines a memo actually shows, read from its own text layout.
static QStringList displayedLines(TDBMemo* memo) {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
    QStringList lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        // Layout is done lazily; without this call a block that has not been laid out yet could
        // report no lines.
        layout->ensureBlockLayout(b);
        // Line positions are relative to their block, so the text is cut from the block and not
        // from the whole document.
        const QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i)
            lines << b.text().mid(tl->lineAt(i).textStart(), tl->lineAt(i).textLength());
    }
    // The editor keeps an empty block after a final line break; the memo's lines do not.
    if (memo->toPlainText().endsWith(u'\n') && !lines.isEmpty()) lines.removeLast();
    // An empty document still has one block with one line, which must not count as a line of the
    // memo.
    if (memo->toPlainText().isEmpty()) lines.clear();
    return lines;
}

// Qt Test runs the private slots as tests, with init and cleanup around each data row; a slot
// ending in _data supplies the rows for its namesake.
class TestDBControls : public QObject {
    Q_OBJECT

    std::unique_ptr<DataModule> dm;
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void initTestCase() {
        // If the font cannot be loaded, Qt substitutes another. The wrapping test allows for that
        // by comparing with the actual layout instead of fixed line breaks.
        QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    }

    void init() {
        QLocale::setDefault(datatest::enUS());
        // Every run gets its own DM_BL, so a form that looks up DM_BL.DS_BL finds a closed table
        // until the test opens it.
        dm = std::make_unique<DataModule>();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        // The module goes first so that its table has closed the file before the folder is
        // removed. After a test that has already reset it, this does nothing.
        dm.reset();
        dir.reset();
    }

    void formDescriptionBindsByName() {
        dm->open(*dir, {fixture::sampleBL(1), fixture::sampleBL(2)});
        // Set before binding, so the first text shown already uses it: 1235.5 appears as
        // "1,235.500".
        dm->table->FieldByName(QStringLiteral("Di_Gross1"))
            ->setDisplayFormat(QStringLiteral("###,###,##0.000"));
        QWidget form;
        Ui::BindForm ui;
        ui.setupUi(&form);
        // Must follow setupUi, which creates the controls and gives them their source and field
        // names.
        bindDataControls(&form);

        QCOMPARE(ui.DBEdit1->DataSource(), QStringLiteral("DM_BL.DS_BL"));
        QCOMPARE(ui.DBEdit1->CharCase(), ecUpperCase);
        QCOMPARE(ui.DBEdit1->MaxLength(), 18);
        QVERIFY(!ui.DBEdit14->Ctl3D());
        QCOMPARE(ui.DBEdit1->Field(), dm->table->FieldByName(QStringLiteral("Di_BillofLading")));
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("HBL0001"));
        QCOMPARE(ui.DBEdit14->text(), QStringLiteral("Shipper 1 line 2 São Paulo"));
        QCOMPARE(ui.DBEdit6->text(), QStringLiteral("1,235.500"));
        QCOMPARE(ui.DBMemo1->Lines(), QStringList({"MARKS 1", "NO. 1-1"}));
        QCOMPARE(ui.DBMemo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(ui.DBMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void bindingErrorsNameTheControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("memo");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        // The fixture leaves this column out of the file, as it does Di_Marks2 in the next row, so
        // only the binding can notice the gap.
        QTest::newRow("edit, missing field") << "DBEdit30" << false << "DM_BL.DS_BL"
                                             << "Di_DataRef"
                                             << "DBEdit30: Field 'Di_DataRef' not found";
        QTest::newRow("memo, missing field") << "DBMemo2" << true << "DM_BL.DS_BL"
                                             << "Di_Marks2"
                                             << "DBMemo2: Field 'Di_Marks2' not found";
        QTest::newRow("unknown data source") << "DBEdit1" << false << "DM_XX.DS_BL"
                                             << "Di_BillofLading"
                                             << "DBEdit1: Data source 'DM_XX.DS_BL' not found";
        // An empty error means binding must succeed; the lower-case name also shows that case is
        // ignored here.
        QTest::newRow("field present") << "DBEdit1" << false << "DM_BL.DS_BL"
                                       << "di_billoflading"
                                       << "";
    }
    void bindingErrorsNameTheControl() {
        QFETCH(QString, control);
        QFETCH(bool, memo);
        QFETCH(QString, source);
        QFETCH(QString, field);
        QFETCH(QString, error);
        fixture::BLOptions options;
        options.drop = {"Di_DataRef", "Di_Marks2"};
        dm->open(*dir, {fixture::sampleBL(1)}, options);

        QWidget form;
        // Created before the control under test, so it comes first among the form's children and
        // is bound before the failure.
        auto* before = new TDBEdit(&form);
        before->setObjectName(QStringLiteral("DBEdit2"));
        before->setDataSource(QStringLiteral("DM_BL.DS_BL"));
        before->setDataField(QStringLiteral("Di_ShipperRef"));
        // The cast gives both branches of the conditional the common type QWidget*.
        QWidget* w = memo ? static_cast<QWidget*>(new TDBMemo(&form)) : new TDBEdit(&form);
        w->setObjectName(control);
        // Setting by property name serves edits and memos alike, without knowing which class was
        // created.
        w->setProperty("DataSource", source);
        w->setProperty("DataField", field);

        QString raised;
        try {
            bindDataControls(&form);
        } catch (const EDatabaseError& e) {
            raised = QString::fromUtf8(e.what());
        }
        // Stays empty when nothing was raised, which is what the "field present" row expects.
        QCOMPARE(raised, error);
        // Controls before the failing one are bound all the same.
        QCOMPARE(before->text(), QStringLiteral("SREF1"));
    }

    void aClosedTableIsNotCheckedAndShowsNothing() {
        QWidget form;
        auto* edit = new TDBEdit(&form);
        edit->setObjectName(QStringLiteral("DBEdit30"));
        edit->setDataSource(QStringLiteral("DM_BL.DS_BL"));
        edit->setDataField(QStringLiteral("Di_DataRef"));
        // The table has not been opened and has no columns to check against, so the missing field
        // raises nothing here.
        bindDataControls(&form);
        QCOMPARE(edit->text(), QString());

        fixture::BLOptions options;
        options.drop = {"Di_DataRef"};
        // Opening later, with the column still missing, must not raise from inside the table's
        // signal either; the control simply stays without a field.
        dm->open(*dir, {fixture::sampleBL(1)}, options);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->Field(), nullptr);
    }

    void controlsFollowTheCursorAndTheTable() {
        dm->open(*dir, {fixture::sampleBL(1), fixture::sampleBL(2), fixture::sampleBL(3)});
        QWidget form;
        Ui::BindForm ui;
        ui.setupUi(&form);
        bindDataControls(&form);

        dm->table->Next();
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("HBL0002"));
        QCOMPARE(ui.DBMemo1->Lines(), QStringList({"MARKS 2", "NO. 1-2"}));
        // Without a display format the number shows in its plain form.
        QCOMPARE(ui.DBEdit6->text(), QStringLiteral("1236.5"));
        dm->table->Last();
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("HBL0003"));
        dm->table->Prior();
        // The cursor is on record 2 of 3. Deleting it brings the following record under the
        // cursor, so the edit shows HBL0003 again.
        dm->table->Delete();
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("HBL0003"));
        // A format set while the controls show the field applies at once.
        dm->table->FieldByName(QStringLiteral("Di_Gross1"))
            ->setDisplayFormat(QStringLiteral("###,###,##0.000"));
        // The third record holds 1237.5; the control has to refresh without any cursor movement.
        QCOMPARE(ui.DBEdit6->text(), QStringLiteral("1,237.500"));

        dm->table->setActive(false);
        QCOMPARE(ui.DBEdit1->text(), QString());
        QCOMPARE(ui.DBMemo1->Lines(), QStringList());
        // Reopening starts at the first record, and the bound controls fill again without another
        // call to bindDataControls.
        dm->table->setActive(true);
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("HBL0001"));

        // A data source that goes away leaves the controls empty.
        dm.reset();
        // The form outlives the module here, so the controls must have let go of the destroyed
        // source, table and fields.
        QCOMPARE(ui.DBEdit1->text(), QString());
        QCOMPARE(ui.DBMemo1->toPlainText(), QString());
    }

    void upperCaseAndMaxLengthOnlyShapeTheShownText() {
        fixture::BLRecord r = fixture::sampleBL(1);
        // The accented letters show that upper-casing covers more than ASCII, and the field check
        // below that the stored value keeps its lower case.
        r["Di_BillofLading"] = std::string("hbl-ação");
        r["Di_Shipper2"] = std::string("a shipper line of thirty-six letters");
        dm->open(*dir, {r});
        QWidget form;
        Ui::BindForm ui;
        ui.setupUi(&form);
        // Shorter than the 36 characters of the value. The limit must not cut text that comes from
        // the table, so the whole line is expected.
        ui.DBEdit14->setMaxLength(10);
        bindDataControls(&form);
        QCOMPARE(ui.DBEdit1->text(), QStringLiteral("HBL-AÇÃO"));
        QCOMPARE(dm->table->FieldByName(QStringLiteral("Di_BillofLading"))->AsString(),
                 QStringLiteral("hbl-ação"));
        QCOMPARE(ui.DBEdit14->text(), QStringLiteral("a shipper line of thirty-six letters"));
    }

    void typingChangesNothing() {
        dm->open(*dir, {fixture::sampleBL(1)});
        QWidget form;
        Ui::BindForm ui;
        ui.setupUi(&form);
        bindDataControls(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Gives Ctrl+V something to insert; with an empty clipboard the paste step would prove
        // nothing.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));

        const QList<QWidget*> controls{ui.DBEdit1, ui.DBEdit14, ui.DBMemo1};
        for (QWidget* w : controls) {
            // The memo exposes its content as plainText, the edits as text.
            const QString before =
                w->property(qobject_cast<TDBMemo*>(w) ? "plainText" : "text").toString();
            w->setFocus();
            QTest::keyClicks(w, QStringLiteral("xyz"));
            QTest::keyClick(w, Qt::Key_Backspace);
            QTest::keyClick(w, Qt::Key_Delete);
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            // Selecting everything first means that a cut, if it were allowed, would empty the
            // control.
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
            const QString after =
                w->property(qobject_cast<TDBMemo*>(w) ? "plainText" : "text").toString();
            QCOMPARE(after, before);
        }
        // Comparing the texts is not enough: the table must not have entered an editing state, and
        // the stored value must be intact.
        QCOMPARE(dm->table->State(), dsBrowse);
        QCOMPARE(dm->table->FieldByName(QStringLiteral("Di_BillofLading"))->AsString(),
                 QStringLiteral("HBL0001"));
    }

    void typedLettersStayWithTheControl() {
        dm->open(*dir, {fixture::sampleBL(1)});
        QWidget form;
        Ui::BindForm ui;
        ui.setupUi(&form);
        bindDataControls(&form);
        int fired = 0;
        // Qt offers a key to the focused widget before it matches shortcuts. The control has to
        // claim plain letters although it does not insert them, or pressing B in it would trigger
        // this shortcut.
        auto* letter = new QShortcut(QKeySequence(Qt::Key_B), &form);
        connect(letter, &QShortcut::activated, [&] { ++fired; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The casts give the list one element type, which the loop needs.
        for (QWidget* w : {static_cast<QWidget*>(ui.DBEdit1), static_cast<QWidget*>(ui.DBMemo1)}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_B);
        }
        QCOMPARE(fired, 0);
    }

    void memoLinesAreTheDisplayedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expectedCount"); // -1: only compare with the display
        QTest::newRow("empty") << "" << 129 << 0;
        QTest::newRow("final break adds no line") << "MARKS\r\n" << 129 << 1;
        // The middle line is empty but counts, giving "A", "" and "B".
        QTest::newRow("empty line kept") << "A\r\n\r\nB" << 129 << 3;
        QTest::newRow("lone CR breaks") << "A\rB" << 129 << 2;
        // Only the last break is dropped: "A" and one empty line remain, so 2.
        QTest::newRow("two final breaks") << "A\r\n\r\n" << 129 << 2;
        // Where long text wraps depends on the font in use, so these rows give no fixed count.
        QTest::newRow("words wrap")
            << "CAFÉ EM GRÃOS, description of goods that runs longer than the memo" << 129 << -1;
        QTest::newRow("wide memo")
            << "CAFÉ EM GRÃOS, description of goods that runs longer than the memo" << 305 << -1;
        QTest::newRow("word wider than the memo")
            << "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ" << 129 << -1;
        // The run of spaces checks that blanks around a wrap are assigned to lines just as the
        // display does it.
        QTest::newRow("spaces at the break")
            << "one two three    four five six seven eight" << 80 << -1;
    }
    void memoLinesAreTheDisplayedLines() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, expectedCount);
        fixture::BLRecord r = fixture::sampleBL(1);
        r["Di_Marks1"] = text.toStdString();
        dm->open(*dir, {r});

        QWidget form;
        form.resize(400, 400);
        // The windows' memo font, set on the form and inherited, as a form description does.
        QFont font(QStringLiteral("MS Sans Serif"));
        // A pixel size keeps the font independent of the screen's resolution.
        font.setPixelSize(11);
        form.setFont(font);
        auto* memo = new TDBMemo(&form);
        memo->setObjectName(QStringLiteral("DBMemo1"));
        memo->setGeometry(8, 8, width, 329);
        memo->setDataSource(QStringLiteral("DM_BL.DS_BL"));
        memo->setDataField(QStringLiteral("Di_Marks1"));
        bindDataControls(&form);
        // Asked before the memo was ever shown, as the print-options window may.
        const QStringList early = memo->Lines();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QStringList lines = memo->Lines();
        // The lines must depend on the memo's geometry and inherited font alone, so showing the
        // window may not change them.
        QCOMPARE(lines, early);
        // Compared with a separate reading of the layout, line by line, including the text on each
        // side of a wrap.
        QCOMPARE(lines, displayedLines(memo));
        // For rows without a count, more than one line proves that wrapping took place; a single
        // line would make the comparison above trivial.
        if (expectedCount >= 0)
            QCOMPARE(lines.size(), expectedCount);
        else
            QVERIFY(lines.size() > 1);
    }
};

// Provides main with a QApplication, which widgets require. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDBControls)
#include "tst_dbcontrols.moc"
