// Every stored character is drawn as one glyph of its own: no ligature, fraction or other
// substitution in any font the program draws with, on screen or on paper.

#include "platform/report/QRText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QtTest>

namespace {

// Texts that the fonts would otherwise substitute: trade mark, ligatures, ellipsis, fractions.
const char* const kTexts[] = {"KVTM0000001", "GCTM", "TM", "fi", "fl", "ffi", "...", "1/2", "3/4"};

int glyphCount(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int n = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) n += int(run.glyphIndexes().size());
    return n;
}

// text drawn whole, or character by character at the advances of the single characters.
QImage drawn(const QFont& font, const QString& text, bool oneByOne) {
    const QFontMetricsF fm(font);
    QImage img(int(fm.horizontalAdvance(text)) + 40, int(fm.height()) + 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    const qreal baseline = 4 + fm.ascent();
    if (!oneByOne) {
        p.drawText(QPointF(4, baseline), text);
        return img;
    }
    qreal x = 4;
    for (const QChar c : text) {
        p.drawText(QPointF(x, baseline), QString(c));
        x += fm.horizontalAdvance(QString(c));
    }
    return img;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT

    static void addRows(bool paper) {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        const struct {
            const char* name;
            QFont font;
        } fonts[] = {
            {"application", QApplication::font()},
            {"MS Sans Serif 11", uiFont(QStringLiteral("MS Sans Serif"), 11)},
            {"MS Sans Serif 11 bold", uiFont(QStringLiteral("MS Sans Serif"), 11, true)},
            {"MS Sans Serif 13", uiFont(QStringLiteral("MS Sans Serif"), 13)},
            {"MS Sans Serif 13 bold", uiFont(QStringLiteral("MS Sans Serif"), 13, true)},
            {"Tahoma 11 bold", uiFont(QStringLiteral("Tahoma"), 11, true)},
        };
        const struct {
            const char* name;
            QFont font;
        } paperFonts[] = {
            {"report Arial", qr::reportFont(QFont(QStringLiteral("Arial"), 10))},
            {"report Arial bold", qr::reportFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold))},
        };
        for (const auto& f : fonts)
            for (const char* text : kTexts)
                QTest::addRow("%s: %s", f.name, text) << f.font << QString::fromLatin1(text);
        if (!paper) return;
        for (const auto& f : paperFonts)
            for (const char* text : kTexts)
                QTest::addRow("%s: %s", f.name, text) << f.font << QString::fromLatin1(text);
    }

private slots:
    void initTestCase() { Application().Initialize(); }

    // One glyph per character, and the text as wide and high as its characters side by side.
    void storedLettersMeasureAsTyped_data() { addRows(true); }
    void storedLettersMeasureAsTyped() {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QCOMPARE(glyphCount(font, text), int(text.size()));
        const QFontMetricsF fm(font);
        qreal sum = 0;
        qreal height = 0;
        for (const QChar c : text) {
            sum += fm.horizontalAdvance(QString(c));
            height = std::max(height, fm.boundingRect(QString(c)).height());
        }
        QCOMPARE(fm.horizontalAdvance(text), sum);
        QCOMPARE(fm.boundingRect(text).height(), height);
        // The report lays out in millimetres from its own measuring font.
        double mm = 0;
        for (const QChar c : text) mm += qr::textWidthMM(font, QString(c));
        QVERIFY(qAbs(qr::textWidthMM(font, text) - mm) < 1e-6);
    }

    // On screen the pixels are those of the characters drawn one by one.
    void storedLettersDrawnAsTyped_data() { addRows(false); }
    void storedLettersDrawnAsTyped() {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QCOMPARE(drawn(font, text, false), drawn(font, text, true));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
