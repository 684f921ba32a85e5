// The widget kit: fonts and label sizes, buttons and their accelerators, panels, status bar.

#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Glyphs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "tests/support/Modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

// Builds the kit's controls in code, drives them through setters, synthetic keys and mouse clicks,
// and checks the sizes, rectangles, signals or pixels that result. Many tests come in pairs: the
// slot ending in _data fills a table, and Qt Test then calls its partner once per row. QFETCH
// finds a column by its name and type, so both halves must be changed together. Controls live only
// as long as the test function that makes them, so rows and tests share no widget, just the
// application set up at the start. Expected sizes are exact pixel counts and hold only for the
// faces that the fonts resolve to.
class TestWidgets : public QObject {
    Q_OBJECT

    // The black pixels of img, cropped to their bounding box.
    static QImage inkOf(const QImage& img) {
        // Starts null and grows by one pixel at a time; uniting with a null rectangle gives the
        // other one, so the first black pixel sets the box. Only exact black counts: a grey pixel
        // at the edge of a letter is no ink.
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(0, 0, 0)) box |= QRect(x, y, 1, 1);
        // One bit per pixel, so two results compare by shape alone, whatever the colours around
        // the ink were. An image without black leaves the box empty and gives a null image.
        QImage ink(box.size(), QImage::Format_Mono);
        ink.fill(0);
        // Reads at the box's offset and writes from 0, which drops the position of the ink: a text
        // drawn at x 4 and the same text at x 20 give equal results.
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if (img.pixel(box.left() + x, box.top() + y) == qRgb(0, 0, 0))
                    ink.setPixel(x, y, 1);
        return ink;
    }

private slots:
    // Qt Test runs this once, before any test or data function, so every control and font here is
    // made after Initialize.
    void initTestCase() { Application().Initialize(); }

    // Sizes are for a label that has fitted itself to its text; the height follows the font alone,
    // 13 for 11 px and 16 for 13 px.
    void labelAutoSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("px");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Widths of the window layouts.
        QTest::newRow("regular 11") << "Bill of Lading No." << 11 << false << 80 << 13;
        QTest::newRow("regular long")
            << "Final destination (if on-carriage):" << 11 << false << 149 << 13;
        QTest::newRow("regular short") << "Valor:" << 11 << false << 27 << 13;
        QTest::newRow("bold 11") << "Nr.da Reserva" << 11 << true << 83 << 13;
        QTest::newRow("bold with blank") << "Arquivo Gravado em :" << 11 << true << 124 << 13;
        // Without text the width falls to 0 but the height stays that of one line.
        QTest::newRow("empty bold") << "" << 11 << true << 0 << 13;
        QTest::newRow("regular 13") << "Version:" << 13 << false << 49 << 16;
        QTest::newRow("bold 13") << "Version:" << 13 << true << 58 << 16;
    }
    // The label is never resized or shown here, so its size can only come from setFont and
    // setText. The position is checked as well: fitting the text must not move the top left
    // corner.
    void labelAutoSize() {
        QFETCH(QString, text);
        QFETCH(int, px);
        QFETCH(bool, bold);
        QFETCH(int, width);
        QFETCH(int, height);
        TLabel label;
        label.move(8, 16);
        label.setFont(uiFont(QStringLiteral("MS Sans Serif"), px, bold));
        label.setText(text);
        QCOMPARE(label.size(), QSize(width, height));
        QCOMPARE(label.pos(), QPoint(8, 16));
    }

    void labelFromPointSizedFont() {
        // A form description gives 8 pt; the shown label must measure as the 11 px face.
        QWidget form;
        auto* label = new TLabel(&form);
        QFont pointFont(QStringLiteral("MS Sans Serif"));
        // At 96 dots per inch 8 pt is 8 * 96 / 72 = 10.67 px, which rounds to the 11 px face. The
        // expected width of 83 is therefore that of the "bold 11" row of labelAutoSize, with the
        // same text.
        pointFont.setPointSize(8);
        pointFont.setBold(true);
        label->setFont(pointFont);
        label->setText(QStringLiteral("Nr.da Reserva"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(label->width(), 83);
    }

    void labelFixedSize() {
        TLabel label;
        // Has to come before the resize and the text: a label that sizes itself would take the
        // width of the long text in place of the 200 pixels.
        label.setAutoSize(false);
        label.resize(200, 13);
        label.setText(
            QStringLiteral("a rather long text that would not fit in two hundred pixels at all"));
        QCOMPARE(label.size(), QSize(200, 13));
    }

    // The digit, the narrowest letter and the widest one are measured apart, so a substitute face
    // that agrees in one of them still fails on another. The heights 13 and 16 are also those of
    // the labels in labelAutoSize.
    void sansSerifFaces_data() {
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("zeroWidth");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lWidth");
        QTest::addColumn<int>("wWidth");
        QTest::newRow("8 pt") << 11 << 6 << 13 << 2 << 11;
        QTest::newRow("10 pt") << 13 << 7 << 16 << 3 << 13;
    }
    void sansSerifFaces() {
        // Proportional faces: a monospaced fallback would give every character one width.
        QFETCH(int, px);
        QFETCH(int, zeroWidth);
        QFETCH(int, height);
        QFETCH(int, lWidth);
        QFETCH(int, wWidth);
        const QFontMetrics fm(uiFont(QStringLiteral("MS Sans Serif"), px));
        QCOMPARE(fm.horizontalAdvance(QLatin1Char('0')), zeroWidth);
        QCOMPARE(fm.horizontalAdvance(QLatin1Char('l')), lWidth);
        QCOMPARE(fm.horizontalAdvance(QLatin1Char('W')), wWidth);
        QCOMPARE(fm.height(), height);
    }

    // The second column is the number of pictures that lie side by side in one glyph.
    void glyphsExist_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("images");
        QTest::newRow("folder") << "folder" << 2;
        QTest::newRow("openfolder") << "openfolder" << 1;
        QTest::newRow("calendar") << "calendar" << 2;
        QTest::newRow("calculator") << "calculator" << 2;
        QTest::newRow("question") << "question" << 1;
        QTest::newRow("exit") << "exit" << 1;
        QTest::newRow("print") << "print" << 1;
        QTest::newRow("ok") << "ok" << 1;
        QTest::newRow("cancel") << "cancel" << 1;
    }
    void glyphsExist() {
        QFETCH(QString, name);
        QFETCH(int, images);
        const QPixmap glyph = Glyph(name);
        // Must precede the size check: a null pixmap is 0 by 0 and would satisfy 0 == 0 * images.
        QVERIFY(!glyph.isNull());
        // Each picture is square, so the width tells their number: 16 high and 32 wide means two.
        QCOMPARE(glyph.width(), glyph.height() * images);
        TSpeedButton b;
        b.setGlyphName(name);
        // The test sets only the name; the button has to find the number of pictures by itself.
        QCOMPARE(b.NumGlyphs(), images);
    }

    // The folder glyph is 32 by 16: columns 0 to 15 hold the picture for the enabled button, 16 to
    // 31 the one for the disabled button.
    void disabledShowsSecondImage() {
        TSpeedButton b;
        b.setGlyphName(QStringLiteral("folder"));
        const QImage all = Glyph(QStringLiteral("folder")).toImage();
        const QImage first = all.copy(0, 0, 16, 16);
        const QImage second = all.copy(16, 0, 16, 16);
        // Checked before disabling too, so that a button stuck on either picture fails.
        QCOMPARE(b.currentGlyph().toImage(), first);
        b.setEnabled(false);
        QCOMPARE(b.currentGlyph().toImage(), second);
    }

    void glyphLayout_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("glyph");
        // No caption: the glyph is centred; at the bottom it sits as far from the edge.
        QTest::newRow("centred") << int(TGlyphButton::blGlyphLeft) << "" << QSize(25, 25)
                                 << QRect(5, 5, 16, 16);
        // 33 - 25 leaves 8 pixels, 4 on each side. In the centred row 25 - 16 leaves 9, an odd
        // number, and the glyph starts at 5 with 4 pixels after it.
        QTest::newRow("bottom no caption")
            << int(TGlyphButton::blGlyphBottom) << "" << QSize(33, 33) << QRect(4, 4, 25, 25);
    }
    void glyphLayout() {
        QFETCH(int, layout);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QRect, glyph);
        TSpeedButton b;
        // The picture is chosen by the button's width: the 33-pixel row needs the 25-pixel "exit",
        // any other row gets the 16-pixel "question". A new row of another size must fit this
        // choice.
        b.setGlyphName(size.width() == 33 ? QStringLiteral("exit") : QStringLiteral("question"));
        b.setLayout(TGlyphButton::TButtonLayout(layout));
        b.setText(caption);
        b.resize(size);
        QRect g, t;
        // The layout is asked for directly, so the button need not be shown or painted.
        b.layoutContent(b.rect(), &g, &t);
        QCOMPARE(g, glyph);
    }

    void glyphLeftOfCaption() {
        TSpeedButton b;
        b.setFont(uiFont(QStringLiteral("MS Sans Serif"), 11));
        b.setGlyphName(QStringLiteral("openfolder"));
        b.setText(QStringLiteral("&Open"));
        b.resize(65, 25);
        QRect g, t;
        b.layoutContent(b.rect(), &g, &t);
        // Measured without the ampersand, which marks the accelerator and takes no room in the
        // caption.
        const int textWidth = QFontMetrics(b.font()).horizontalAdvance(QStringLiteral("Open"));
        // QRect::right() is the last column inside the rectangle, so + 1 gives the first free one.
        // A glyph over columns 5 to 20 would put the caption at 20 + 1 + 4 = 25.
        QCOMPARE(t.left(), g.right() + 1 + 4); // default spacing of 4
        // The block of glyph, spacing and caption is centred.
        QVERIFY(qAbs(g.left() - (65 - t.right() - 1)) <= 1);
        // The caption rectangle is as wide as its text, with no margin, which the centring check
        // above relies on.
        QCOMPARE(t.width(), textWidth);
    }

    // Accelerators: Alt+letter, and the letter alone unless the focus takes typed characters.
    void accelerators_data() {
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("focusOnEdit");
        QTest::addColumn<int>("clicks");
        QTest::newRow("letter") << false << true << false << 1;
        QTest::newRow("alt letter") << true << true << false << 1;
        QTest::newRow("letter, disabled") << false << false << false << 0;
        QTest::newRow("alt letter, disabled") << true << false << false << 0;
        // The edit takes the plain letter as text, so no button is pressed; with Alt, in the next
        // row, the accelerator works despite the edit's focus.
        QTest::newRow("letter into an edit") << false << true << true << 0;
        QTest::newRow("alt letter with an edit") << true << true << true << 1;
    }
    void accelerators() {
        QFETCH(bool, alt);
        QFETCH(bool, enabled);
        QFETCH(bool, focusOnEdit);
        QFETCH(int, clicks);
        QWidget window;
        window.resize(300, 100);
        auto* panel = new TPanel(&window);
        panel->setGeometry(0, 0, 300, 41);
        auto* button = new TSpeedButton(panel);
        button->setText(QStringLiteral("&Bill of Lading"));
        button->setGeometry(16, 8, 113, 25);
        button->setEnabled(enabled);
        // A second button with another letter, to show that a key presses only the button it
        // belongs to.
        auto* other = new TSpeedButton(panel);
        other->setText(QStringLiteral("&Open"));
        other->setGeometry(150, 8, 65, 25);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(8, 50, 100, 21);
        window.show();
        window.activateWindow();
        // Focus is effective only in the active window, so the test waits before it sets the focus
        // and sends the key.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (focusOnEdit)
            edit->setFocus();
        else
            panel->setFocus();
        QSignalSpy spy(button, &QAbstractButton::clicked);
        QSignalSpy otherSpy(other, &QAbstractButton::clicked);
        // When no widget holds the focus the key goes to the window itself, as keyClick needs a
        // widget to send to.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_B, alt ? Qt::AltModifier : Qt::NoModifier);
        // Polls for up to 500 ms, so a click that comes from the event loop after keyClick has
        // returned still counts. A row that expects 0 is met at the first look.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), clicks, 500);
        QCOMPARE(otherSpy.count(), 0);
        // The letter must not only spare the button but also reach the edit, in lower case as no
        // Shift is held.
        if (focusOnEdit && !alt) QCOMPARE(edit->text(), QStringLiteral("b"));
    }

    // Without a focus policy a click leaves the focus, and with it the typing, in the control that
    // had it.
    void speedButtonTakesNoFocus() {
        TSpeedButton b;
        QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    }

    void bitBtnKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("modalResult");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::newRow("ok") << int(TBitBtn::bkOK) << int(mrOk) << true << false;
        QTest::newRow("cancel") << int(TBitBtn::bkCancel) << int(mrCancel) << false << true;
        QTest::newRow("custom") << int(TBitBtn::bkCustom) << int(mrNone) << false << false;
    }
    // setKind alone must bring the result, the Enter and Esc roles and the picture; only the
    // custom kind has no picture.
    void bitBtnKinds() {
        QFETCH(int, kind);
        QFETCH(int, modalResult);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        TBitBtn b;
        b.setKind(TBitBtn::TBitBtnKind(kind));
        QCOMPARE(b.ModalResult(), modalResult);
        QCOMPARE(b.Default(), isDefault);
        QCOMPARE(b.Cancel(), isCancel);
        QCOMPARE(b.GlyphPicture().isNull(), kind == TBitBtn::bkCustom);
    }

    // A click handler must find the dialog still open and the result already stored, so that it
    // can act before the dialog closes. The test records both inside the handler and checks them
    // after exec returns.
    void bitBtnModalResultAfterHandler() {
        QDialog dialog;
        auto* ok = new TBitBtn(&dialog);
        ok->setModalResult(mrOk);
        ok->setGeometry(8, 8, 81, 25);
        auto* cancel = new TBitBtn(&dialog);
        cancel->setKind(TBitBtn::bkCancel);
        cancel->setGeometry(96, 8, 81, 25);
        bool visibleInHandler = false;
        // Starts at a value other than the expected result, so a handler that never ran shows up.
        int resultInHandler = -1;
        QObject::connect(ok, &QAbstractButton::clicked, &dialog, [&] {
            visibleInHandler = dialog.isVisible();
            resultInHandler = dialog.property("ModalResult").toInt();
        });
        // Given before exec, which does not return until the dialog closes; the answer clicks from
        // inside its event loop.
        ModalAnswerer answerer({[ok](QWidget*) { ok->click(); }});
        QCOMPARE(dialog.exec(), int(mrOk));
        QVERIFY(visibleInHandler);
        QCOMPARE(resultInHandler, int(mrOk));

        // Esc presses the cancel button.
        answerer.then([&](QWidget*) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QSignalSpy spy(cancel, &QAbstractButton::clicked);
        QCOMPARE(dialog.exec(), int(mrCancel));
        // A plain QDialog also closes on Esc without any button. The one click shows that the key
        // went through the cancel button.
        QCOMPARE(spy.count(), 1);
    }

    void enterPressesFocusedButton_data() {
        QTest::addColumn<bool>("hasDefault");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("other button") << true << QStringLiteral("other") << QStringLiteral("other");
        QTest::newRow("default button") << true << QStringLiteral("ok") << QStringLiteral("ok");
        QTest::newRow("edit") << true << QStringLiteral("edit") << QStringLiteral("ok");
        // With no default button, Enter in the edit presses nothing, and the empty name also means
        // that neither button may show the frame.
        QTest::newRow("no default, edit") << false << QStringLiteral("edit") << QString();
        QTest::newRow("no default, button")
            << false << QStringLiteral("ok") << QStringLiteral("ok");
    }
    void enterPressesFocusedButton() {
        QFETCH(bool, hasDefault);
        QFETCH(QString, focused);
        QFETCH(QString, pressed);
        QDialog dialog;
        auto* ok = new TBitBtn(&dialog);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(hasDefault);
        ok->setGeometry(8, 8, 81, 25);
        auto* other = new TBitBtn(&dialog);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(96, 8, 81, 25);
        auto* edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(8, 40, 81, 21);
        // Names are appended, so a button pressed twice gives "okok" and fails, as does a press of
        // both.
        QString clicked;
        for (TBitBtn* b : {ok, other})
            QObject::connect(b, &QAbstractButton::clicked, &dialog,
                             [&clicked, b] { clicked += b->objectName(); });
        dialog.show();
        dialog.activateWindow(); // no window manager here to do it
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Found by object name, so the names set above must be those used in the data rows.
        QWidget* target = dialog.findChild<QWidget*>(focused);
        target->setFocus();
        // The frame follows the focus, so the buttons are grabbed only once the focus has arrived.
        QTRY_VERIFY(target->hasFocus());
        // The button that Enter presses is the one with the dark outer frame.
        for (TBitBtn* b : {ok, other})
            QCOMPARE(b->grab().toImage().pixel(0, 12) == clWindowFrame().rgb(),
                     b->objectName() == pressed);
        // Sent after the frame check, since a press may close the dialog. The click is delivered
        // within keyClick, so the names are compared at once.
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(clicked, pressed);
    }

    void statusBarPanels() {
        TStatusBar bar;
        // 751 wide means columns 0 to 750. The second panel starts where the first ends, at 645,
        // and by its declared 50 would stop at 694.
        bar.setGeometry(0, 396, 751, 19);
        bar.setPanelWidths(QStringLiteral("645,50"));
        QCOMPARE(bar.PanelCount(), 2);
        QCOMPARE(bar.PanelRect(0).left(), 0);
        QCOMPARE(bar.PanelRect(1).left(), 645);
        // The last panel runs to the right edge whatever its declared width.
        QCOMPARE(bar.PanelRect(1).right(), 750);
        bar.setPanelText(1, QStringLiteral("18/12/2026"));
        // An index beyond the two panels is dropped on writing and reads back as an empty string.
        bar.setPanelText(7, QStringLiteral("ignored"));
        QCOMPARE(bar.PanelText(1), QStringLiteral("18/12/2026"));
        QCOMPARE(bar.PanelText(7), QString());
    }

    void statusBarClickAnywhere_data() {
        QTest::addColumn<QPoint>("where");
        QTest::newRow("first panel") << QPoint(10, 9);
        QTest::newRow("last panel") << QPoint(700, 9);
        // Column 644 is the last one before the second panel starts at 645.
        QTest::newRow("between panels") << QPoint(644, 9);
        QTest::newRow("top border") << QPoint(300, 0);
    }
    void statusBarClickAnywhere() {
        QFETCH(QPoint, where);
        TStatusBar bar;
        bar.resize(751, 19);
        bar.setPanelWidths(QStringLiteral("645,50"));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy spy(&bar, &TStatusBar::Click);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, where);
        // Exactly one signal, wherever the click falls: the bar answers as a whole, not panel by
        // panel.
        QCOMPARE(spy.count(), 1);
    }

    // Emulated bold (MS Sans Serif has no bold face) is drawn twice, one pixel apart, as labels
    // draw it; a face with a real bold, and regular text, are drawn once.
    void statusBarTextBold_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("overstruck");
        QTest::newRow("sans serif bold") << QStringLiteral("MS Sans Serif") << true << true;
        QTest::newRow("sans serif regular") << QStringLiteral("MS Sans Serif") << false << false;
        QTest::newRow("tahoma bold") << QStringLiteral("Tahoma") << true << false;
    }
    // Draws the text once through the bar and once by hand, then compares the ink of both. As
    // inkOf drops the position, the bar's own margins do not matter, only the shape of the
    // letters.
    void statusBarTextBold() {
        QFETCH(QString, face);
        QFETCH(bool, bold);
        QFETCH(bool, overstruck);
        const QFont font = uiFont(face, 11, bold);
        const QString text = QStringLiteral("Versão 1.0");
        TStatusBar bar;
        bar.resize(200, 19);
        bar.setPanelWidths(QStringLiteral("200"));
        bar.setPanelText(0, text);
        bar.setFont(font);
        // inkOf sees nothing but black, so the text colour has to be black here.
        bar.setFontColor(Qt::black);
        const QImage shown = inkOf(bar.grab().toImage());

        QImage ref(200, 19, QImage::Format_RGB32);
        ref.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&ref);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRect(4, 0, 190, 19), Qt::AlignLeft | Qt::AlignVCenter, text);
            // The second pass starts at 5 where the first started at 4, which widens each stroke
            // by one pixel to the right.
            if (overstruck)
                p.drawText(QRect(5, 0, 190, 19), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        QCOMPARE(shown, inkOf(ref));
    }

    void panelBevels_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<bool>("lightTopLeft");
        QTest::newRow("raised") << int(TPanel::bvRaised) << true;
        QTest::newRow("lowered") << int(TPanel::bvLowered) << false;
    }
    // Samples the middle of each side, away from the corners where the light and the dark edges
    // meet. For a panel of 100 by 41 the right side is column 99 and the bottom row 40. A raised
    // panel is light at the top and left and dark opposite; a lowered one is the reverse.
    void panelBevels() {
        QFETCH(int, outer);
        QFETCH(bool, lightTopLeft);
        TPanel panel;
        panel.resize(100, 41);
        panel.setBevelOuter(TPanel::TPanelBevel(outer));
        const QImage img = panel.grab().toImage();
        const QColor light = panel.palette().color(QPalette::Light);
        const QColor dark = panel.palette().color(QPalette::Dark);
        QCOMPARE(img.pixel(0, 20), (lightTopLeft ? light : dark).rgb());
        QCOMPARE(img.pixel(50, 0), (lightTopLeft ? light : dark).rgb());
        QCOMPARE(img.pixel(99, 20), (lightTopLeft ? dark : light).rgb());
        QCOMPARE(img.pixel(50, 40), (lightTopLeft ? dark : light).rgb());
    }
};

// Makes the QApplication before any slot runs. The moc output is included below because the class
// with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
