// The application's error box, the standard message boxes and the message-dialog component.

#include "tests/support/Modal.h"

#include "platform/desktop/Beep.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/MsgDlg.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

namespace {

// Searches nested children too and compares the whole text, including any & that marks a shortcut.
// Null when no button matches.
QPushButton* buttonWithText(QWidget* box, const QString& text) {
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

// The boxes block their caller until they are closed. A test therefore sets up its ModalAnswerer
// first, and the callback notes what it sees in locals and answers the box; the checks follow once
// the call has returned. QtTest runs initTestCase before the other slots, and a slot with a _data
// partner once per row.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Application().Initialize();
        // guardShowsErrorBox expects this title as the caption of the error box.
        Application().setTitle(QStringLiteral("KORVANE"));
    }

    // A full stop is added after a letter, a digit or a slash, so "Error 42" becomes "Error 42.";
    // a text that ends in a full stop, a closing bracket or a blank stays as it is, and so does an
    // empty one.
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Tbl_BL: Field 'Di_Gross3' not found"
                                << "Tbl_BL: Field 'Di_Gross3' not found.";
        QTest::newRow("digit") << "Error 42"
                               << "Error 42.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("closing bracket") << "Bad value (x)"
                                         << "Bad value (x)";
        QTest::newRow("blank") << "Ends with a blank "
                               << "Ends with a blank ";
        QTest::newRow("accented letter") << QString::fromUtf8("Arquivo não contém B/L")
                                         << QString::fromUtf8("Arquivo não contém B/L.");
        QTest::newRow("slash") << "a/"
                               << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(TApplication::ErrorText(message), shown);
    }

    void guardShowsErrorBox() {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        ModalAnswerer answerer({[&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // A failed QVERIFY returns from the callback only, not from the test, which is one
            // more reason to compare the noted values after guard() has returned.
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        }});
        bool after = false;
        guard([&] {
            // Thrown without a full stop: the box must show "Table is busy.", so the exception
            // text has to pass through the same rule as in fullStopRule.
            throw std::runtime_error("Table is busy");
            after = true;
        });
        QCOMPARE(caption, QStringLiteral("KORVANE"));
        QCOMPARE(text, QStringLiteral("Table is busy."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(!after);
    }

    void abortIsSilent() {
        // No callbacks are given, since no box is expected. The answerer is here for its seen()
        // list, which must still be empty after guard() and settle().
        ModalAnswerer answerer;
        guard([] { Abort(); });
        settle();
        QVERIFY(answerer.seen().isEmpty());
    }

    // The standard boxes: caption by type, default and cancel buttons, what each answer returns.
    void messageDlg_data() {
        // Enums travel as int, a type that QFETCH and QCOMPARE handle without further
        // declarations.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("answer"); // button text, "Esc" or "close"
        QTest::addColumn<int>("result");
        QTest::newRow("confirm ok")
            << int(mtConfirmation) << "Confirm" << int(QMessageBox::Question) << "OK" << int(mrOk);
        QTest::newRow("confirm cancel") << int(mtConfirmation) << "Confirm"
                                        << int(QMessageBox::Question) << "Cancel" << int(mrCancel);
        QTest::newRow("confirm esc") << int(mtConfirmation) << "Confirm"
                                     << int(QMessageBox::Question) << "Esc" << int(mrCancel);
        // Enter presses the default button, which is OK even though Cancel is offered as well.
        QTest::newRow("confirm enter") << int(mtConfirmation) << "Confirm"
                                       << int(QMessageBox::Question) << "Enter" << int(mrOk);
        // Closing the window counts as Cancel, just as Esc does.
        QTest::newRow("confirm close box")
            << int(mtConfirmation) << "Confirm" << int(QMessageBox::Question) << "close"
            << int(mrCancel);
        QTest::newRow("warning") << int(mtWarning) << "Warning" << int(QMessageBox::Warning) << "OK"
                                 << int(mrOk);
        QTest::newRow("error") << int(mtError) << "Error" << int(QMessageBox::Critical) << "OK"
                               << int(mrOk);
        QTest::newRow("information") << int(mtInformation) << "Information"
                                     << int(QMessageBox::Information) << "OK" << int(mrOk);
    }
    void messageDlg() {
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QString, answer);
        QFETCH(int, result);
        // Confirmation rows get OK and Cancel; the other types get a single OK, so their rows can
        // only answer with that button.
        const bool confirm = type == mtConfirmation;
        QString seenCaption;
        // No icon has the value -1 (NoIcon is 0), so the comparison fails if the callback never
        // ran.
        int seenIcon = -1;
        QString defaultText;
        ModalAnswerer answerer({[&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            seenCaption = box->windowTitle();
            seenIcon = box->icon();
            // Without a default button the text stays empty and fails the comparison with OK
            // below.
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Esc, Enter and close are keywords of the answer column. Anything else is the text of
            // a button, which must exist in the box because the result is used unchecked.
            if (answer == QLatin1String("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (answer == QLatin1String("Enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == QLatin1String("close"))
                box->close();
            else
                buttonWithText(box, answer)->click();
        }});
        const int got = confirm ? MessageDlg(QStringLiteral("Delete record?"), mtConfirmation,
                                             {mbOK, mbCancel}, 0)
                                : MessageDlg(QStringLiteral("Note"), TMsgDlgType(type), {mbOK}, 0);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(defaultText, QStringLiteral("OK"));
        QCOMPARE(got, result);
    }

    // Each \r of the message becomes one \n in the box: two in a row leave an empty line, and the
    // one at the end is kept.
    void carriageReturnsBreakLines() {
        QString text;
        int buttonCount = 0;
        ModalAnswerer answerer({[&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box->text();
            buttonCount = int(box->buttons().size());
            QTest::keyClick(box, Qt::Key_Escape);
        }});
        const int r =
            MessageDlg(QStringLiteral("Session in progress.\r\rKORVANE do Brasil Ltda.\r"),
                       mtWarning, {mbOK}, 0);
        QCOMPARE(text, QStringLiteral("Session in progress.\n\nKORVANE do Brasil Ltda.\n"));
        QCOMPARE(buttonCount, 1);
        QCOMPARE(r, int(mrOk)); // Esc presses the one OK button
    }

    // Unlike the function MessageDlg, the component shows a window of its own, so the test finds
    // the parts by the object names Icon and Message and by the TBitBtn class. Renaming them in
    // the component breaks this test.
    void msgDlgBox() {
        TMsgDlg dlg;
        dlg.setBeepSound(TMsgDlg::bsAsterix);
        dlg.setBtnHeight(26);
        dlg.setBtnSpace(15);
        dlg.setBtnWidth(89);
        dlg.setButtonFont(uiFont(QStringLiteral("MS Sans Serif"), 11, true));
        QFont message(QStringLiteral("MS Sans Serif"));
        message.setPointSize(10); // as a form description holds it
        message.setBold(true);
        dlg.setMessageFont(message);
        dlg.setMessageFontColor(QColor(0, 0, 128));
        dlg.setIndent(14);
        // A title from before the call must not reach the box: the caption checked below follows
        // from mtInformation, and Title is empty afterwards.
        dlg.setTitle(QStringLiteral("left over"));
        QList<unsigned> beeps;
        bool beepBeforeShow = false;
        // The observer holds references to locals of this test, so it has to be removed before
        // they go out of scope. With no modal window active at the time of the beep, the sound
        // came before the box.
        SetBeepObserver([&](unsigned v) {
            beeps << v;
            beepBeforeShow = QApplication::activeModalWidget() == nullptr;
        });
        QString caption, text;
        QRect iconRect, buttonRect;
        QString buttonText;
        bool staysOnTop = false, hasGlyph = false, isDefault = false;
        int buttons = 0, messageHeight = 0;
        QColor messageColor;
        QPoint centreOffset;
        ModalAnswerer answerer({[&](QWidget* w) {
            caption = w->windowTitle();
            staysOnTop = w->windowFlags() & Qt::WindowStaysOnTopHint;
            iconRect = w->findChild<QLabel*>(QStringLiteral("Icon"))->geometry();
            auto* label = w->findChild<QLabel*>(QStringLiteral("Message"));
            text = label->text();
            // Height is ascent plus descent in pixels, not the font size, which is why a 13 px
            // face is expected to give 16.
            messageHeight = QFontMetrics(label->font()).height();
            messageColor = label->palette().color(QPalette::WindowText);
            const auto all = w->findChildren<TBitBtn*>();
            buttons = int(all.size());
            buttonRect = all.value(0)->geometry();
            buttonText = all.value(0)->text();
            hasGlyph = !all.value(0)->GlyphPicture().isNull();
            isDefault = all.value(0)->isDefault();
            centreOffset = w->frameGeometry().center() - w->screen()->geometry().center();
            QTest::keyClick(w, Qt::Key_Escape);
        }});
        // The component takes a backslash as a line break: the single one in this text shows up as
        // \n in the label.
        const int r = dlg.MessageDlg(QString::fromUtf8("Arquivo não contém B/L.\\Segunda linha"),
                                     mtInformation, {mbOK}, 0);
        SetBeepObserver(nullptr);
        // Esc gives mrCancel here although OK is the only button, whereas the function MessageDlg
        // returns mrOk in the same case.
        QCOMPARE(r, int(mrCancel));
        QCOMPARE(caption, QString::fromUtf8("Informação"));
        QVERIFY(staysOnTop);
        // Indent 14 is the distance of the icon from both the left and the top edge.
        QCOMPARE(iconRect, QRect(14, 14, 32, 32));
        QCOMPARE(text, QString::fromUtf8("Arquivo não contém B/L.\nSegunda linha"));
        QCOMPARE(messageHeight, 16); // the 13 px face
        QCOMPARE(messageColor, QColor(0, 0, 128));
        QCOMPARE(buttons, 1);
        QCOMPARE(buttonRect.size(), QSize(89, 26));
        QCOMPARE(buttonText, QStringLiteral("&OK"));
        QVERIFY(hasGlyph);
        QVERIFY(isDefault);
        // QRect centres are whole pixels, so halving odd and even sizes can shift them slightly; 2
        // px are allowed each way.
        QVERIFY(qAbs(centreOffset.x()) <= 2 && qAbs(centreOffset.y()) <= 2);
        // Exactly one beep, with the value that belongs to bsAsterix.
        QCOMPARE(beeps, QList<unsigned>{0x40});
        QVERIFY(beepBeforeShow);
        // The call clears Title and stores what it was given.
        QCOMPARE(dlg.Title(), QString());
        QCOMPARE(dlg.MessageType(), mtInformation);
    }

    void msgDlgButtonsSpacedAndCentred() {
        TMsgDlg dlg;
        dlg.setBtnWidth(89);
        dlg.setBtnSpace(15);
        dlg.setBtnHeight(26);
        QList<QRect> rects;
        int clientWidth = 0;
        QStringList captions;
        ModalAnswerer answerer({[&](QWidget* w) {
            // findChildren() lists siblings in the order they were added to their parent. The
            // index checks below thus need the box to create its buttons from left to right.
            for (TBitBtn* b : w->findChildren<TBitBtn*>()) {
                rects << b->geometry();
                captions << b->text();
            }
            clientWidth = w->width();
            w->findChildren<TBitBtn*>().value(0)->click();
        }});
        // Cancel is named first, yet Yes must come first in the box: the order is the component's,
        // not the caller's. The callback clicks the first button, hence mrYes.
        const int r = dlg.MessageDlg(QStringLiteral("?"), mtConfirmation, {mbCancel, mbYes}, 0);
        QCOMPARE(r, int(mrYes));
        QCOMPARE(captions, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Cancelar")}));
        QCOMPARE(rects.size(), 2);
        // QRect::right() is left + width - 1, so the gap needs another - 1. With a first button at
        // 20 and 89 wide, right() is 108; a second at 124 leaves 124 - 108 - 1 = 15.
        QCOMPARE(rects[1].left() - rects[0].right() - 1, 15);
        // Equal margins on both sides mean the row is centred. In a box 233 wide, a second button
        // from 124 to 212 leaves 233 - 212 - 1 = 20, the same as on the left.
        QCOMPARE(rects[0].left(), clientWidth - rects[1].right() - 1);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The class is declared in a
// .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
