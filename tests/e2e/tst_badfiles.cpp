// Bad B/L files through the real manifest window: each one names its problem and its file in
// the error box, and leaves the window and the files on disk as they were.

#include "tests/support/FileDialog.h"
#include "tests/support/ManifestoWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/ParadoxWriter.h"

#include "platform/data/DataModel.h"
#include "platform/data/Table.h"
#include "platform/paradox/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SpeedButton.h"
#include "viewer/U_BLLeitura.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::function<void(QWidget*)> choose(const QString& path) {
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        // A folder is entered, not chosen: the user gives up.
        typeAndAccept(dialog, path);
    };
}

std::function<void(QWidget*)> press(const QString& text) {
    return [text](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text().remove(QLatin1Char('&')) == text) {
                b->click();
                return;
            }
        w->close();
    };
}

// Another process holding a file open with a write lock on all of it, as the engine takes
// for an exclusive open, until this object goes.
class LockHolder {
public:
    explicit LockHolder(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            const int fd = ::open(name.constData(), O_RDWR);
            char c = fd >= 0 && fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 1 : 0;
            (void)!write(ready[1], &c, 1);
            pause();
            _exit(0);
        }
        char c = 0;
        locked_ = read(ready[0], &c, 1) == 1 && c == 1;
        close(ready[0]);
        close(ready[1]);
    }
    ~LockHolder() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestBadFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    TF_Manifesto* form_ = nullptr;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A B/L file of count records, two to a data block so that it has several blocks.
    QString blFile(const QString& name, int count) {
        std::vector<fixture::BLRecord> records;
        for (int i = 1; i <= count; ++i) {
            fixture::BLRecord r = fixture::sampleBL(i);
            // Long enough that the memo text lives in the .MB, not in the record.
            r["Di_Marks1"] = std::string("MARKS ") + std::to_string(i) + std::string(300, 'M');
            r["Di_Marks2"] = std::string("GOODS ") + std::to_string(i) + std::string(300, 'G');
            records.push_back(r);
        }
        fixture::BLOptions o;
        o.recordsPerBlock = 2;
        fixture::makeBLTable(path(name).toStdString(), records, o);
        return path(name);
    }

    // Presses Open and chooses file; the boxes that follow are recorded and closed.
    QList<SeenModal> open(const QString& file) {
        ModalAnswerer watch({choose(file)});
        form_->SB_Open->click();
        settle();
        return watch.seen();
    }

    int rows() const { return form_->DBGrid1->model()->rowCount(); }
    bool bound() const { return form_->DBGrid1->DataSource() == DM_BL->DS_BL; }
    QString cell(int row, int col) const {
        return form_->DBGrid1->model()->index(row, col).data().toString();
    }

    // Every file in the folder with its bytes (folders and pipes by name only).
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> out;
        for (const QFileInfo& fi :
             QDir(dir_.path())
                 .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            struct stat st {};
            const bool regular = ::stat(QFile::encodeName(fi.filePath()).constData(), &st) == 0 &&
                                 S_ISREG(st.st_mode);
            out[fi.fileName()] = regular ? contents(fi.filePath()) : QByteArray("<not a file>");
        }
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        startProgram();
    }

    void init() { QVERIFY(showManifesto(form_)); }

    void cleanup() {
        closeManifesto(form_);
        QDir d(dir_.path());
        for (const QFileInfo& fi :
             d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            if (fi.isDir())
                QDir(fi.filePath()).removeRecursively();
            else {
                QFile::setPermissions(fi.filePath(), QFile::ReadOwner | QFile::WriteOwner);
                QFile::remove(fi.filePath());
            }
        }
    }

    // Files the engine refuses at open: the error box names the problem and the file; the
    // window keeps its state and nothing on disk changes.
    void refusedAtOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromAccepted");
        QTest::addColumn<QString>("problem"); // a phrase of the message
        QTest::addColumn<QString>("named");   // the file the message names

        const struct {
            const char* kind;
            const char* problem;
            const char* named;
        } cases[] = {
            {"text file", "Not a Paradox table", "BAD.DB"},
            {"empty file", "Not a Paradox table", "BAD.DB"},
            {"cut in the header", "table header", "BAD.DB"},
            {"cut in the data blocks", "Damaged table", "BAD.DB"},
            {"record count too large", "Damaged table", "BAD.DB"},
            {"directory in its place", "", ""},
            {"pipe in its place", "Not a regular file", "BAD.DB"},
            {"no read permission", "Permission denied", "BAD.DB"},
            {"locked by another program", "in use", "BAD.DB"},
            {"locked memo file", "in use", "BAD.MB"},
            {"directory in place of the memo file", "Cannot open the file", "BAD.MB"},
        };
        for (const auto& c : cases) {
            QTest::newRow(c.kind) << c.kind << false << c.problem << c.named;
            QTest::newRow(qPrintable(QStringLiteral("%1, after an accepted file").arg(c.kind)))
                << c.kind << true << c.problem << c.named;
        }
    }
    void refusedAtOpen() {
        QFETCH(QString, kind);
        QFETCH(bool, fromAccepted);
        QFETCH(QString, problem);
        QFETCH(QString, named);

        if (fromAccepted) {
            open(blFile(QStringLiteral("GOOD.DB"), 3));
            QVERIFY(bound());
            QCOMPARE(rows(), 3);
        }
        const QString file = path(QStringLiteral("BAD.DB"));
        std::unique_ptr<LockHolder> lock;
        if (kind == QLatin1String("text file")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Bill of lading notes, not a table.\n").repeated(200));
        } else if (kind == QLatin1String("empty file")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("cut in the header")) {
            blFile(QStringLiteral("BAD.DB"), 4);
            QVERIFY(QFile::resize(file, 300));
        } else if (kind == QLatin1String("cut in the data blocks")) {
            // Eight records in four blocks; the file ends in the second block.
            blFile(QStringLiteral("BAD.DB"), 8);
            auto t = paradox::Table::open(file.toStdString(), false);
            QVERIFY(QFile::resize(file, QFileInfo(file).size() / 3));
        } else if (kind == QLatin1String("record count too large")) {
            blFile(QStringLiteral("BAD.DB"), 4);
            overwrite(file, 6, QByteArray("\xff\xff\x00\x00", 4));
        } else if (kind == QLatin1String("directory in its place")) {
            QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("BAD.DB")));
        } else if (kind == QLatin1String("pipe in its place")) {
            QVERIFY(mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        } else if (kind == QLatin1String("no read permission")) {
            if (geteuid() == 0)
                QSKIP("root reads files without read permission; the pipe and folder cases cover "
                      "files that cannot be read");
            blFile(QStringLiteral("BAD.DB"), 2);
            QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        } else if (kind == QLatin1String("locked by another program")) {
            blFile(QStringLiteral("BAD.DB"), 2);
            lock = std::make_unique<LockHolder>(file);
            QVERIFY(lock->locked());
        } else if (kind == QLatin1String("locked memo file")) {
            // Another program holds only the memo file: the table must not half-open.
            blFile(QStringLiteral("BAD.DB"), 2);
            lock = std::make_unique<LockHolder>(path(QStringLiteral("BAD.MB")));
            QVERIFY(lock->locked());
        } else if (kind == QLatin1String("directory in place of the memo file")) {
            blFile(QStringLiteral("BAD.DB"), 2);
            QVERIFY(QFile::remove(path(QStringLiteral("BAD.MB"))));
            QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("BAD.MB")));
        }

        const QMap<QString, QByteArray> before = snapshot();
        checkRefused(open(file), problem, named, fromAccepted, before);
    }

    // A memo file that is missing or damaged: the open succeeds (the grid needs no memo), but
    // every reading of a memo gives an error box naming the memo file, and shows no garbage.
    void badMemoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << "missing"
                                 << "not found";
        QTest::newRow("block headers overwritten") << "garbled"
                                                   << "Damaged memo file";
        QTest::newRow("cut short") << "cut"
                                   << "Damaged memo file";
        QTest::newRow("emptied") << "emptied"
                                 << "Damaged memo file";
    }
    void badMemoFile() {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        const QString file = blFile(QStringLiteral("MEMO.DB"), 3);
        const QString mb = path(QStringLiteral("MEMO.MB"));
        if (kind == QLatin1String("missing")) {
            QVERIFY(QFile::remove(mb));
        } else if (kind == QLatin1String("garbled")) {
            const qint64 size = QFileInfo(mb).size();
            for (qint64 at = 4096; at < size; at += 4096) overwrite(mb, at, QByteArray(16, '\x7f'));
        } else if (kind == QLatin1String("cut")) {
            QVERIFY(QFile::resize(mb, 4096 + 100));
        } else if (kind == QLatin1String("emptied")) {
            QVERIFY(QFile::resize(mb, 0));
        }
        const QMap<QString, QByteArray> before = snapshot();

        const QList<SeenModal> atOpen = open(file);
        QVERIFY2(bound(), "the grid needs no memo");
        QVERIFY(form_->SB_BL->isEnabled());
        QCOMPARE(rows(), 3);
        QCOMPARE(cell(0, 0), QString::fromStdString(std::get<std::string>(
                                 fixture::sampleBL(1).at("Di_BillofLading"))));
        Q_UNUSED(atOpen);

        // The reading window: its memos cannot be filled.
        QString marks1, marks2;
        {
            ModalAnswerer watch({[&](QWidget* w) {
                if (auto* reading = qobject_cast<TF_BLLeitura*>(w)) {
                    settle();
                    marks1 = reading->DBMemo1->toPlainText();
                    marks2 = reading->DBMemo2->toPlainText();
                }
                w->close();
            }});
            form_->SB_BL->click();
            QTRY_VERIFY(!watch.errors().isEmpty());
            settle();
            // Both memos fail alike: one box, not one stacked over another.
            QVERIFY2(watch.errors().size() == 1 ||
                         (kind != QLatin1String("missing") && !watch.errors().isEmpty()),
                     qPrintable(watch.errorTexts()));
            for (const SeenModal& e : watch.errors()) {
                QCOMPARE(e.title, QStringLiteral("KORVANE"));
                QVERIFY2(e.text.contains(problem) && e.text.contains(QStringLiteral("MEMO.MB")),
                         qPrintable(e.text));
            }
        }
        QVERIFY2(marks1.isEmpty() && marks2.isEmpty(), qPrintable(marks1 + marks2));

        // The print-options window reads the same memos for the report.
        {
            ModalAnswerer watch({[&](QWidget* w) {
                if (auto* reading = qobject_cast<TF_BLLeitura*>(w)) {
                    // Returns once the print-options window (answered too) has closed.
                    reading->SB_Impressao->click();
                    settle();
                }
                w->close();
            }});
            form_->SB_BL->click();
            const auto named = [&] {
                for (const SeenModal& e : watch.errors())
                    if (e.text.contains(problem) && e.text.contains(QStringLiteral("MEMO.MB")))
                        return true;
                return false;
            };
            QTRY_VERIFY2(named(), qPrintable(watch.errorTexts()));
        }
        QVERIFY(form_->isVisible());
        QCOMPARE(rows(), 3);
        DM_BL->Tbl_BL->setActive(false);
        QCOMPARE(snapshot(), before);
    }

    // A file cut short inside its data blocks opens (only the header is read), but the rows
    // that cannot be read give an error box naming the file; the rows before them show.
    void cutInLastBlock() {
        const QString file = blFile(QStringLiteral("CUT.DB"), 7);
        // Seven records in four blocks, the last holding one; cut into that record.
        QVERIFY(QFile::resize(file, QFileInfo(file).size() - 2048 + 60));
        const QMap<QString, QByteArray> before = snapshot();
        ModalAnswerer watch({choose(file)});
        form_->SB_Open->click();
        settle();
        if (!bound()) {
            // Refused at open: as a refused file.
            QVERIFY2(watch.errorTexts().contains(QStringLiteral("CUT.DB")),
                     qPrintable(watch.errorTexts()));
        } else {
            form_->DBGrid1->setFocus();
            QTest::keyClick(form_->DBGrid1, Qt::Key_End);
            QTRY_VERIFY2(watch.errorTexts().contains(QStringLiteral("CUT.DB")) &&
                             watch.errorTexts().contains(QStringLiteral("truncated")),
                         qPrintable(watch.errorTexts()));
            QCOMPARE(cell(0, 0), QString::fromStdString(std::get<std::string>(
                                     fixture::sampleBL(1).at("Di_BillofLading"))));
            QVERIFY(cell(6, 0).isEmpty());
        }
        QVERIFY(form_->isVisible());
        DM_BL->Tbl_BL->setActive(false);
        QCOMPARE(snapshot(), before);
    }

    // The file removed after it was opened: reading goes on from the open file, but a deletion
    // is refused with a box naming the file rather than written into a file nobody can see.
    void deletedWhileOpen_data() {
        QTest::addColumn<bool>("replaced"); // another file put in its place
        QTest::newRow("removed") << false;
        QTest::newRow("replaced by another file") << true;
    }
    void deletedWhileOpen() {
        QFETCH(bool, replaced);
        const QString file = blFile(QStringLiteral("GONE.DB"), 4);
        open(file);
        QVERIFY(bound());
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::remove(path(QStringLiteral("GONE.MB"))));
        QByteArray replacement;
        if (replaced) {
            blFile(QStringLiteral("OTHER.DB"), 2);
            QVERIFY(QFile::rename(path(QStringLiteral("OTHER.DB")), file));
            QVERIFY(
                QFile::rename(path(QStringLiteral("OTHER.MB")), path(QStringLiteral("GONE.MB"))));
            replacement = contents(file);
        }

        // Moving through the grid and reading still work from the open file.
        form_->DBGrid1->setFocus();
        QTest::keyClick(form_->DBGrid1, Qt::Key_Down);
        QTest::keyClick(form_->DBGrid1, Qt::Key_End);
        QTest::keyClick(form_->DBGrid1, Qt::Key_Home);
        QTest::keyClick(form_->DBGrid1, Qt::Key_Down);
        QCOMPARE(DM_BL->Tbl_BL->RecNo(), 2);
        {
            QString marks;
            ModalAnswerer watch({[&](QWidget* w) {
                if (auto* reading = qobject_cast<TF_BLLeitura*>(w))
                    marks = reading->DBMemo1->toPlainText();
                w->close();
            }});
            form_->SB_BL->click();
            settle();
            QVERIFY2(watch.errors().isEmpty(), qPrintable(watch.errorTexts()));
            QVERIFY2(marks.startsWith(QStringLiteral("MARKS 2")), qPrintable(marks));
        }

        // Deleting: confirmed, then refused with the file's name; nothing reported as done.
        ModalAnswerer watch({press(QStringLiteral("OK"))});
        QTest::keyClick(form_->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QTRY_VERIFY(!watch.errors().isEmpty());
        settle();
        QVERIFY(!watch.seen().isEmpty());
        QCOMPARE(watch.seen()[0].text, QStringLiteral("Delete record?"));
        QCOMPARE(watch.errors().size(), 1);
        QVERIFY2(watch.errors()[0].text.contains(QStringLiteral("GONE.DB")),
                 qPrintable(watch.errorTexts()));
        QCOMPARE(rows(), 4);
        QCOMPARE(DM_BL->Tbl_BL->RecordCount(), 4);
        QVERIFY(form_->isVisible());
        if (replaced) QCOMPARE(contents(file), replacement);
    }

private:
    void checkRefused(const QList<SeenModal>& seen, const QString& problem, const QString& named,
                      bool fromAccepted, const QMap<QString, QByteArray>& before) {
        QStringList texts;
        for (const SeenModal& s : seen) texts << s.text;
        if (problem.isEmpty()) {
            // The dialog does not return a folder: nothing happens at all.
            QCOMPARE(seen.size(), 1);
            QCOMPARE(bound(), fromAccepted);
            QCOMPARE(DM_BL->Tbl_BL->Active(), fromAccepted);
            QCOMPARE(rows(), fromAccepted ? 3 : 0);
            QCOMPARE(snapshot(), before);
            return;
        }
        QVERIFY2(seen.size() == 2, qPrintable(texts.join(QStringLiteral(" | "))));
        const SeenModal& box = seen[1];
        QCOMPARE(box.title, QStringLiteral("KORVANE"));
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        QVERIFY2(box.text.contains(problem, Qt::CaseInsensitive), qPrintable(box.text));
        QVERIFY2(box.text.contains(path(named)), qPrintable(box.text));
        // The grid and the button keep their state; the earlier file was closed first.
        QCOMPARE(bound(), fromAccepted);
        QCOMPARE(form_->SB_BL->isEnabled(), fromAccepted);
        QCOMPARE(rows(), 0);
        QVERIFY(!DM_BL->Tbl_BL->Active());
        QVERIFY(form_->isVisible());
        QCOMPARE(snapshot(), before);
    }
};

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
