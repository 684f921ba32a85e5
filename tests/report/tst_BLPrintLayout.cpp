// The B/L report printed to PDF and read back: page, captions, value labels and memos where the
// layout puts them, in millimetres from the page's corner.

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/report/QRBand.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRMemo.h"
#include "printing/U_BLPrint.h"
#include "tests/support/PageOcr.h"
#include "tests/support/PdfText.h"

using testsupport::PdfText;
using testsupport::PdfWord;

namespace {

// Allowed drift in millimetres between a printed edge and its place in the layout. The comparison
// of two prints of the same form uses a tighter 0.01 instead, because there both positions come
// from one layout.
constexpr double kTol = 0.3;
constexpr double kTitleTop = 10.0;   // title band origin on the page
constexpr double kDetailTop = 89.11; // detail band origin, right under the title band
// 89.11 + 8.47 = 97.58 mm, where the first line of either memo starts. memoLines() also uses it to
// part memo text from the headings above, so a change to the title band's height has to reach
// kDetailTop first.
constexpr double kMemoTop = kDetailTop + 8.47;

// A plausible record: every value label filled with a short text.
QMap<QString, QString> sampleRecord() {
    QMap<QString, QString> v;
    const QStringList texts = {"ACME EXPORTS",
                               "RUA UM 100",
                               "SAO PAULO",
                               "BRAZIL",
                               "TAX 123", // shipper
                               "NORDIC IMPORT",
                               "HAVNEGATA 2",
                               "OSLO",
                               "NORWAY",
                               "VAT 9", // consignee
                               "SAME AS CONSIGNEE",
                               "HAVNEGATA 2",
                               "OSLO",
                               "NORWAY",
                               "TEL 55", // notify
                               "BL-0042",
                               "SR-7",
                               "BK-991", // numbers
                               "MV SANTA",
                               "SANTOS",
                               "ROTTERDAM",
                               "OSLO",
                               "DESTINATION", // voyage
                               "12,500.000",
                               "KGS",
                               "33.200",
                               "CBM",
                               "11,900.000",
                               "KGS"}; // quantities
    // The order of the list is the numbering of the labels: index 0 is QRLabel17, index 18 ("MV
    // SANTA") is QRLabel35 and index 28 is QRLabel45. A text inserted in the middle would shift
    // each one after it to the wrong label.
    for (int i = 0; i < texts.size(); ++i) v[QStringLiteral("QRLabel%1").arg(17 + i)] = texts[i];
    return v;
}

// Puts the record into the form before it is prepared. Labels missing from the map keep the
// caption the form gave them, while both memos are set on every call, to no lines when the caller
// passes none.
void fill(TF_BLPrint& form, const QMap<QString, QString>& captions, const QStringList& marks = {},
          const QStringList& goods = {}) {
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        auto* label = form.findChild<TQRLabel*>(it.key());
        QVERIFY2(label, qPrintable(it.key()));
        label->setCaption(it.value());
    }
    form.QRMemo1->setLines(marks);
    form.QRMemo2->setLines(goods);
}

// Prints the form to a PDF and returns what was read back from it. The file goes away with the
// temporary folder on return, so a test that needs the PDF itself has to write its own, as
// longValueReadsWholeOnPaper does.
PdfText render(TF_BLPrint& form) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bl.pdf"_qs);
    {
        // The inner block ends the writer's life before the file is opened for reading, so that
        // the PDF is complete by then.
        QPdfWriter writer(path);
        qr::renderDocument(form.QuickRep1->Prepare(), writer);
    }
    QString error;
    PdfText pdf = PdfText::read(path, &error);
    // A read error is only logged here; the test then fails on the words it cannot find.
    if (!error.isEmpty()) qWarning() << error;
    return pdf;
}

// Counts from 1: stem "MARK" with n = 3 gives "MARK 1", "MARK 2", "MARK 3", and n = 0 gives an
// empty list. The numbers let a lost, repeated or swapped line show up in a comparison.
QStringList numbered(const QString& stem, int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("%1 %2").arg(stem).arg(i);
    return lines;
}

// The memo's printed lines: the words in its column, grouped by their top, page by page.
struct PrintedLine {
    // Counted from 0, so the first page of the report is 0.
    int page;
    double top;
    double bottom;
    // Right edge of the last word joined to the line, which is what the wrap test holds against
    // the memo's width.
    double right;
    QString text;
};

// Rebuilds lines from single words in one pass. Each word is compared with the latest line only,
// so the words must come page by page, line by line and from left to right; otherwise one printed
// line would be split into several.
QList<PrintedLine> memoLines(const PdfText& pdf, double leftMM, double widthMM) {
    QList<PrintedLine> lines;
    for (const PdfWord& w : pdf.words) {
        // A word belongs to the column by its left edge alone. For the marks memo that means 13.93
        // to 48.36 mm; a word that starts inside but runs out past the right edge is kept, so that
        // the caller can catch it.
        if (w.box.left() < leftMM - kTol || w.box.left() > leftMM + widthMM) continue;
        // Only the first page has headings over the memo. On later pages the text starts at the 10
        // mm margin, far above kMemoTop, and the same test would throw it away.
        if (w.page == 0 && w.box.top() < kMemoTop - kTol) continue; // headings above the memo
        if (!lines.isEmpty() && lines.last().page == w.page &&
            std::abs(lines.last().top - w.box.top()) < kTol) {
            lines.last().text += u' ' + w.text;
            lines.last().right = w.box.right();
        } else {
            lines << PrintedLine{w.page, w.box.top(), w.box.bottom(), w.box.right(), w.text};
        }
    }
    return lines;
}

QStringList texts(const QList<PrintedLine>& lines) {
    QStringList out;
    for (const PrintedLine& l : lines) out << l.text;
    return out;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds. QFETCH
// looks columns up by name and type, so both must match the addColumn calls.
class TestBLPrintLayout : public QObject {
    Q_OBJECT

private slots:
    void pageIsA4AndOnePageWhenMemosFit() {
        TF_BLPrint form;
        // 46 lines are still expected to fit on one page; the 55 and 60 lines of
        // manyMemoLinesContinueOnPage2 are expected to run over.
        fill(form, sampleRecord(), numbered(u"MARK"_qs, 46), numbered(u"GOODS"_qs, 46));
        const PdfText pdf = render(form);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(std::abs(pdf.pages[0].width() - 210) <= kTol);
        QVERIFY(std::abs(pdf.pages[0].height() - 297) <= kTol);
        const auto last = pdf.find(u"GOODS 46"_qs);
        QVERIFY(last);
        // The last line may end no lower than 97.58 + 182.30 = 279.88 mm, plus the tolerance.
        QVERIFY(last->bottom() <= kMemoTop + 182.30 + kTol);
    }

    void fixedCaptions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<double>("x"); // anchored edge on the page
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("bold");
        // The tops are offsets within a band plus the band's origin, so "Shipper:" is expected at
        // 10.0 + 2.12 = 12.12 mm. The x values are already measured from the edge of the page.
        const double t = kTitleTop, d = kDetailTop;
        QTest::newRow("QRLabel1") << "Shipper:" << false << 14.23 << t + 2.12 << true;
        QTest::newRow("QRLabel2") << "Consignee:" << false << 14.23 << t + 31.75 << true;
        QTest::newRow("QRLabel3") << "Notify:" << false << 109.48 << t + 31.75 << true;
        QTest::newRow("QRLabel14") << "Bill of Lading No.:" << true << 164.78 << t + 4.23 << false;
        QTest::newRow("QRLabel15") << "Shippers Ref.:" << true << 164.78 << t + 13.76 << false;
        QTest::newRow("QRLabel16") << "Nr. da Reserva:" << true << 164.78 << t + 21.17 << false;
        QTest::newRow("QRLabel9") << "Local vessel:" << true << 34.87 << t + 61.38 << false;
        QTest::newRow("QRLabel10")
            << "Local port of loading:" << true << 46.78 << t + 67.73 << false;
        QTest::newRow("QRLabel11") << "Port of discharge:" << true << 42.01 << t + 73.29 << false;
        QTest::newRow("QRLabel12")
            << "Final destination (if on-carriage):" << true << 152.08 << t + 61.38 << false;
        QTest::newRow("QRLabel13") << "Freight payable at:" << true << 152.08 << t + 67.73 << false;
        QTest::newRow("QRLabel7") << "Marks and Numbers:" << false << 14.23 << d + 2.12 << true;
        QTest::newRow("QRLabel8") << "Description of packages and goods" << false << 62.92
                                  << d + 2.12 << true;
        QTest::newRow("QRLabel4") << "Gross Weight" << true << 194.41 << d + 2.12 << false;
        QTest::newRow("QRLabel5") << "Measurement" << true << 194.41 << d + 21.17 << false;
        QTest::newRow("QRLabel6") << "Net Weight" << true << 194.41 << d + 40.22 << false;
    }

    // The record is filled in as well, so each caption is measured with the values around it in
    // place. A right-aligned caption is judged by its right edge, since its left edge depends on
    // the width of the text.
    void fixedCaptions() {
        QFETCH(QString, text);
        QFETCH(bool, rightAligned);
        QFETCH(double, x);
        QFETCH(double, top);
        QFETCH(bool, bold);
        TF_BLPrint form;
        fill(form, sampleRecord());
        const PdfText pdf = render(form);
        const auto box = pdf.find(text, 0);
        QVERIFY2(box, qPrintable(text));
        const double edge = rightAligned ? box->right() : box->left();
        QVERIFY2(std::abs(edge - x) <= kTol, qPrintable(QString::number(edge)));
        QVERIFY2(std::abs(box->top() - top) <= kTol, qPrintable(QString::number(box->top())));
        // Compared as an optional, so an empty answer from isBold fails the row rather than
        // passing for "not bold".
        QCOMPARE(pdf.isBold(text), std::optional<bool>(bold));
    }

    // A value label keeps its anchored edge whatever its length and prints on one line: left-anchored
    // ones grow to the right, the right-anchored quantities end at 184.41 mm from the band's left
    // edge (194.41 mm from the page's) and grow to the left.
    void valuesKeepTheirAnchoredEdgeOnOneLine_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightAnchored");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("top");
        const double d = kDetailTop;
        QTest::newRow("vessel") << "QRLabel35"
                                << "MV NORTHERN STAR OF THE SOUTH ATLANTIC EXPRESS SERVICE" << false
                                << 48.10 << kTitleTop + 61.38;
        QTest::newRow("final destination")
            << "QRLabel38"
            << "SAO BERNARDO DO CAMPO SP" << false << 153.67 << kTitleTop + 61.38;
        QTest::newRow("shipper")
            << "QRLabel17"
            << "A SHIPPER NAME FAR LONGER THAN THE COLUMN THAT HOLDS IT ON PAPER" << false << 14.23
            << kTitleTop + 6.35;
        // This row and the next share one x and differ only in length, which shows that the value
        // grows to the left from a fixed right edge.
        QTest::newRow("gross value short") << "QRLabel40"
                                           << "1.000" << true << 194.41 << d + 8.47;
        QTest::newRow("gross value long") << "QRLabel40"
                                          << "123,456,789,012.500" << true << 194.41 << d + 8.47;
        // The sample record prints "KGS" in QRLabel45 too, so it is the check on the top that ties
        // the match to QRLabel41. The net unit row uses "MT", which occurs nowhere else.
        QTest::newRow("gross unit") << "QRLabel41"
                                    << "KGS" << true << 194.41 << d + 12.70;
        QTest::newRow("measurement value") << "QRLabel42"
                                           << "0.001" << true << 194.41 << d + 27.52;
        QTest::newRow("measurement unit long")
            << "QRLabel43"
            << "CUBIC METRES OF CARGO" << true << 194.41 << d + 31.75;
        QTest::newRow("net value") << "QRLabel44"
                                   << "11,900.000" << true << 194.41 << d + 46.57;
        QTest::newRow("net unit") << "QRLabel45"
                                  << "MT" << true << 194.41 << d + 50.80;
    }

    void valuesKeepTheirAnchoredEdgeOnOneLine() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, rightAnchored);
        QFETCH(double, x);
        QFETCH(double, top);
        TF_BLPrint form;
        auto record = sampleRecord();
        record[label] = text;
        fill(form, record);
        const PdfText pdf = render(form);
        const auto box = pdf.find(text, 0); // all of its words on one line, in order
        QVERIFY2(box, qPrintable(text));
        const double edge = rightAnchored ? box->right() : box->left();
        QVERIFY2(std::abs(edge - x) <= kTol, qPrintable(QString::number(edge)));
        QVERIFY(std::abs(box->top() - top) <= kTol);
        // Edge and top would also be right for a text that went on below, so the height is bounded
        // to that of a single line.
        QVERIFY(box->height() < 4.5);
    }

    // A value that grows over the caption to its right is read whole from the printed picture:
    // the PDF alone would hold the text even where a caption's ground hides it.
    void longValueReadsWholeOnPaper_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // The vessel starts at 48.10 mm on the same line as the caption that ends at 152.08 mm, so
        // a long name runs into the caption's area.
        QTest::newRow("vessel over the final destination caption")
            << "QRLabel35" << u"BA\u00CDA DE TODOS OS SANTOS V.402N"_qs;
        QTest::newRow("final destination, full width") << "QRLabel38"
                                                       << "SAO BERNARDO CAMP";
    }

    void longValueReadsWholeOnPaper() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        TF_BLPrint form;
        auto record = sampleRecord();
        record[label] = text;
        fill(form, record);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"bl.pdf"_qs);
        {
            // Printed here and not through render(), because readPdfLine needs the file to be
            // still there. The PDF's text only tells where the line is; the verdict comes from the
            // text read off the picture.
            QPdfWriter writer(path);
            qr::renderDocument(form.QuickRep1->Prepare(), writer);
        }
        const auto box = PdfText::read(path).find(text, 0);
        QVERIFY2(box, qPrintable(text));
        QString error;
        const QString read = testsupport::readPdfLine(path, 0, *box, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(testsupport::plainText(read), testsupport::plainText(text));
    }

    // No caption paints over a value of its band.
    void valuesPaintAfterTheCaptions() {
        // Takes the order of a band's children as the order of painting. Once a value has been
        // seen, a caption after it would be painted on top and could hide it.
        TF_BLPrint form;
        for (const TQRBand* band : {form.ColumnHeaderBand1, form.QRBand1}) {
            bool valueSeen = false;
            for (const QObject* c : band->children()) {
                // "QRLabel" has seven letters, so "QRLabel12" gives 12, a caption, and "QRLabel35"
                // gives 35, a value. Children with another kind of name, such as the memos, count
                // as values and must come after the captions too.
                const int number = c->objectName().mid(7).toInt();
                const bool caption = c->objectName().startsWith(u"QRLabel") && number <= 16;
                QVERIFY2(!(caption && valueSeen), qPrintable(c->objectName()));
                valueSeen = valueSeen || !caption;
            }
        }
    }

    void emptyValuePrintsNothingAndMovesNothing_data() {
        // The text must be what sampleRecord() gives that label, and its words must occur nowhere
        // else in the print. "OSLO" would not do: it stands in three labels and would still be
        // found after one is emptied.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("shipper line 3") << "QRLabel19"
                                        << "SAO PAULO";
        QTest::newRow("measurement value") << "QRLabel42"
                                           << "33.200";
        QTest::newRow("vessel") << "QRLabel35"
                                << "MV SANTA";
    }

    void emptyValuePrintsNothingAndMovesNothing() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        TF_BLPrint full;
        fill(full, sampleRecord());
        const PdfText before = render(full);

        TF_BLPrint form;
        auto record = sampleRecord();
        record[label] = QString();
        fill(form, record);
        const PdfText after = render(form);

        QVERIFY(before.find(text));
        QVERIFY(!after.find(text));
        // Every other word is printed where it was.
        QList<PdfWord> expected;
        for (const PdfWord& w : before.words) {
            // Drops the words of the emptied value, so that the rest can be matched one to one
            // with the second print.
            if (!text.split(u' ').contains(w.text)) expected << w;
        }
        QList<PdfWord> got = after.words;
        const auto byPlace = [](const PdfWord& a, const PdfWord& b) {
            return std::tuple(a.page, a.box.top(), a.box.left()) <
                   std::tuple(b.page, b.box.top(), b.box.left());
        };
        // Sorting both lists by page, top and left pairs the words by place, whatever order they
        // were printed in.
        std::sort(expected.begin(), expected.end(), byPlace);
        std::sort(got.begin(), got.end(), byPlace);
        // Has to come before the loop: it returns on a mismatch, which keeps got[i] within range.
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(got[i].text, expected[i].text);
            QVERIFY(std::abs(got[i].box.left() - expected[i].box.left()) < 0.01);
            QVERIFY(std::abs(got[i].box.top() - expected[i].box.top()) < 0.01);
        }
    }

    void memoLinesWrap_data() {
        QTest::addColumn<int>("memo");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("printed");
        // The blank line prints no word, so three lines go in and two are expected back.
        QTest::newRow("fits") << 1 << QStringList{"40 HC", "", "SEAL 123"}
                              << QStringList{"40 HC", "SEAL 123"};
        QTest::newRow("after blank") << 1 << QStringList{"SHIPPER'S LOAD STOW AND COUNT"}
                                     << QStringList{"SHIPPER'S LOAD", "STOW AND COUNT"};
        // A hyphen stays at the end of the upper line, while the blank at a break is dropped.
        QTest::newRow("after hyphen") << 1 << QStringList{"CONTAINER-SEALED CARGO"}
                                      << QStringList{"CONTAINER-", "SEALED CARGO"};
        // With no blank or hyphen to break at, the word itself is cut: 14 letters fit and the
        // other 12 go below.
        QTest::newRow("word wider than memo") << 1 << QStringList{"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}
                                              << QStringList{"ABCDEFGHIJKLMN", "OPQRSTUVWXYZ"};
        QTest::newRow("wide memo")
            << 2 << QStringList{"1 X 40' CONTAINER SAID TO CONTAIN 1200 CARTONS OF FROZEN CHICKEN"}
            << QStringList{"1 X 40' CONTAINER SAID TO CONTAIN 1200", "CARTONS OF FROZEN CHICKEN"};
    }

    void memoLinesWrap() {
        QFETCH(int, memo);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, printed);
        TF_BLPrint form;
        fill(form, {}, memo == 1 ? lines : QStringList(), memo == 2 ? lines : QStringList());
        // Column of the chosen memo: 14.23 to 48.36 mm for the marks, 62.92 to 143.62 mm for the
        // goods.
        const double left = memo == 1 ? 14.23 : 62.92;
        const double width = memo == 1 ? 34.13 : 80.70;
        const PdfText pdf = render(form);
        const auto got = memoLines(pdf, left, width);
        QCOMPARE(texts(got), printed);
        for (const PrintedLine& l : got) {
            QVERIFY2(l.right <= left + width + kTol, qPrintable(l.text));
        }
        // The comparison above has already returned if no line was printed, so first() has
        // something to give.
        QVERIFY(std::abs(got.first().top - kMemoTop) <= kTol);
    }

    void manyMemoLinesContinueOnPage2() {
        TF_BLPrint form;
        fill(form, sampleRecord(), numbered(u"MARK"_qs, 55), numbered(u"GOODS"_qs, 60));
        const PdfText pdf = render(form);
        QCOMPARE(pdf.pages.size(), 2);
        for (const auto& [stem, left, width, count] : {std::tuple{u"MARK"_qs, 14.23, 34.13, 55},
                                                       std::tuple{u"GOODS"_qs, 62.92, 80.70, 60}}) {
            const auto lines = memoLines(pdf, left, width);
            QCOMPARE(texts(lines), numbered(stem, count));
            // The lines come page by page, so this count is also the index of the first line on
            // page 2.
            int onPage1 = 0;
            for (const PrintedLine& l : lines) {
                if (l.page == 0) ++onPage1;
            }
            // Page 1 is filled down to the bottom margin; page 2 goes on at the top margin.
            const PrintedLine& last = lines[onPage1 - 1];
            QVERIFY(last.bottom <= 287 + kTol);
            // One more line of the same height would have passed 287 mm, which is the page's 297
            // less a margin of 10. Without this check a break that came too early would go
            // unnoticed.
            QVERIFY(last.bottom + (last.bottom - last.top) > 287);
            QCOMPARE(lines[onPage1].page, 1);
            QVERIFY(std::abs(lines[onPage1].top - 10) <= kTol);
        }
        // The rest of the detail band stays on page 1.
        QVERIFY(pdf.find(u"Gross Weight"_qs, 0));
        QVERIFY(pdf.find(u"11,900.000"_qs, 0));
    }
};

// The class is defined in this .cpp, so the moc output has to be included below it for Q_OBJECT to
// link.
QTEST_MAIN(TestBLPrintLayout)
#include "tst_BLPrintLayout.moc"
