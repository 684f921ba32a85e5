// The file-open dialog as the user sees it: its detail columns whole, and Qt's own texts in the
// language of the regional settings.

#include "tests/support/Modal.h"

#include "platform/ui/Application.h"
#include "platform/ui/OpenDialog.h"
#include "platform/ui/Translations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// What the dialog showed, read once its list has its rows.
struct Shown {
    QStringList titles;  // the detail view's column titles
    QStringList buttons; // the button box's buttons
    QStringList labels;  // "Look in:", "File name:", "Files of type:"
    QList<int> widths, wanted;
};

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QTemporaryDir config_;

    // Runs the dialog on the folder, reads it and cancels it.
    Shown run() {
        Shown shown;
        TOpenDialog dialog;
        dialog.setTitle(QStringLiteral("OPEN - Bill of Lading"));
        dialog.setFilter(QStringLiteral("Files |*.DB"));
        dialog.setInitialDir(dir_.path());
        ModalAnswerer answerer({[&shown](QWidget* w) {
            auto* fd = qobject_cast<QFileDialog*>(w);
            auto* view = w->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!fd || !view) {
                w->close();
                return;
            }
            // The rows and their sizes and types arrive from the file model's reader thread.
            (void)QTest::qWaitFor([view] {
                const QAbstractItemModel* m = view->model();
                const QModelIndex root = view->rootIndex();
                return m->rowCount(root) == 2 && !m->index(0, 1, root).data().toString().isEmpty();
            });
            settle(); // the columns are sized once the rows are in
            QHeaderView* header = view->header();
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c)) continue;
                shown.titles << view->model()->headerData(c, Qt::Horizontal).toString();
                shown.widths << header->sectionSize(c);
                shown.wanted << static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
            }
            if (auto* box = w->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons()) shown.buttons << b->text();
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(name)))
                    shown.labels << l->text();
            fd->reject();
        }});
        dialog.Execute();
        return shown;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Qt's file dialog keeps its column widths among the user's settings: start from none.
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        // The start-up under Portuguese regional settings.
        QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
        Application().Initialize();
        QLocale::setDefault(QLocale::system());
        for (const char* name :
             {"MANIFESTO.DB", "A RATHER LONG NAME FOR A BILL OF LADING FILE.DB"}) {
            QFile f(dir_.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(43008, '\0'));
        }
    }
    void cleanupTestCase() { LoadQtTranslations(QLocale::system()); }

    void startUpLoadsTheLocalesTranslation() {
        const Shown shown = run();
        QCOMPARE(shown.titles.value(0), QStringLiteral("Nome"));
        QVERIFY(shown.buttons.contains(QStringLiteral("Cancelar")));
    }

    // Name, size, type and date: no column cuts what it shows.
    void columnsShowTheirTextWhole() {
        const Shown shown = run();
        QCOMPARE(shown.titles.size(), 4);
        for (int c = 0; c < shown.titles.size(); ++c)
            QVERIFY2(shown.widths[c] >= shown.wanted[c], qPrintable(QStringLiteral("%1: %2 < %3")
                                                                        .arg(shown.titles[c])
                                                                        .arg(shown.widths[c])
                                                                        .arg(shown.wanted[c])));
    }

    // Qt's texts follow the locale where Qt ships the translation.
    void qtTextsInTheLocalesLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("en_US") << "en_US" << QStringList{"Name", "Size", "Type", "Date Modified"}
                               << QStringList{"&Open", "Cancel"}
                               << QStringList{"Look in:", "File &name:", "Files of type:"};
        QTest::newRow("pt_BR") << "pt_BR"
                               << QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}
                               << QStringList{"&Abrir", "Cancelar"}
                               << QStringList{
                                      "Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:"};
    }
    void qtTextsInTheLocalesLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, labels);
        LoadQtTranslations(QLocale(locale));
        const Shown shown = run();
        QCOMPARE(shown.titles, titles);
        for (const QString& b : buttons)
            QVERIFY2(shown.buttons.contains(b), qPrintable(shown.buttons.join(u'|')));
        QCOMPARE(shown.labels, labels);
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
