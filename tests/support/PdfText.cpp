/*
 * Runs poppler's command-line tools on a PDF and turns their output into lists that tests can
 * query. read() fills the lists; the other methods only scan them and start no process. Words come
 * from pdftotext with a box but no weight, runs come from pdftohtml with a weight but no box, and
 * nothing links the two, so place and boldness are asked for separately. Page numbers count from 0
 * in both lists.
 */
#include "tests/support/PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace testsupport {

namespace {
// A point is 1/72 inch, so a page width of 595 points becomes 595 * 25.4 / 72 = 209.9 mm.
constexpr double kMMPerPoint = 25.4 / 72.0;

QString unescape(QString s) {
    s.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&quot;"_qs, u"\""_qs);
    // The ampersand has to come last: &amp;lt; then ends as the literal text &lt;, while decoding
    // it first would turn it into a bare <.
    s.replace(u"&apos;"_qs, u"'"_qs).replace(u"&amp;"_qs, u"&"_qs);
    return s;
}
} // namespace

PdfText PdfText::read(const QString& pdfPath, QString* error) {
    PdfText out;
    QTemporaryDir dir;
    const QString html = dir.filePath(u"words.html"_qs);
    QProcess p;
    p.start(u"pdftotext"_qs, {u"-bbox"_qs, pdfPath, html});
    // waitForFinished() is also false when the tool cannot be started, so a machine without
    // poppler ends up here too.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) *error = u"pdftotext failed: "_qs + QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = u"no pdftotext output"_qs;
        return out;
    }
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression pageRe(uR"re(<page width="([\d.]+)" height="([\d.]+)">)re"_qs);
    static const QRegularExpression wordRe(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_qs);
    // Walk pages and words in document order.
    static const QRegularExpression anyRe(pageRe.pattern() + u"|"_qs + wordRe.pattern());
    int page = -1;
    for (auto it = anyRe.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The page pattern brings groups 1 and 2, which moves the word groups to 3 through 7. A
        // filled group 1 therefore marks a page.
        if (!m.captured(1).isEmpty()) {
            ++page;
            out.pages << QSizeF(m.captured(1).toDouble() * kMMPerPoint,
                                m.captured(2).toDouble() * kMMPerPoint);
        } else {
            const double x0 = m.captured(3).toDouble() * kMMPerPoint;
            const double y0 = m.captured(4).toDouble() * kMMPerPoint;
            const double x1 = m.captured(5).toDouble() * kMMPerPoint;
            const double y1 = m.captured(6).toDouble() * kMMPerPoint;
            out.words << PdfWord{page, unescape(m.captured(7)),
                                 QRectF(QPointF(x0, y0), QPointF(x1, y1))};
        }
    }
    // Font weights come from the XML output (-i: no images), where bold runs are wrapped in <b>.
    QProcess x;
    x.start(u"pdftohtml"_qs, {u"-xml"_qs, u"-i"_qs, u"-stdout"_qs, u"-q"_qs, pdfPath});
    if (!x.waitForFinished(30000) || x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0) {
        if (error) *error = u"pdftohtml failed: "_qs + QString::fromUtf8(x.readAllStandardError());
        // Drops the pages and words already read, so that a failed read is empty whichever tool
        // failed.
        return PdfText();
    }
    const QString xml = QString::fromUtf8(x.readAllStandardOutput());
    static const QRegularExpression runRe(
        uR"re(<page number="(\d+)"|<text [^>]*>(.*?)</text>)re"_qs);
    int xmlPage = -1;
    for (auto it = runRe.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            xmlPage = m.captured(1).toInt() - 1;
            continue;
        }
        QString inner = m.captured(2);
        // Judged by the start of the run, while its tags are still there. A run that turns bold
        // midway counts as not bold.
        const bool bold = inner.startsWith(u"<b>"_qs);
        // Tags go before the entities are decoded; the other way round, a printed <5> would be
        // taken for a tag and lost.
        inner.remove(QRegularExpression(u"<[^>]*>"_qs));
        out.runs << PdfRun{xmlPage, unescape(inner), bold};
    }
    return out;
}

std::optional<bool> PdfText::isBold(const QString& phrase) const {
    for (const PdfRun& r : runs) {
        if (r.text.contains(phrase)) return r.bold;
    }
    return std::nullopt;
}

std::optional<QRectF> PdfText::find(const QString& phrase, int page) const {
    const QStringList parts = phrase.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    // Words are matched by place, not by reading order: texts may overlap on the page.
    for (const PdfWord& first : words) {
        if ((page >= 0 && first.page != page) || first.text != parts[0]) continue;
        QRectF box = first.box;
        const PdfWord* prev = &first;
        for (qsizetype k = 1; k < parts.size() && prev; ++k) {
            const PdfWord* next = nullptr;
            // If the previous word ends at 40.0 mm, the next may start from 39.9 to 43.0 mm, with
            // its top at most 0.5 mm from that of the first word.
            for (const PdfWord& w : words) {
                if (w.page != first.page || w.text != parts[k] ||
                    std::abs(w.box.top() - first.box.top()) > 0.5 ||
                    w.box.left() < prev->box.right() - 0.1 ||
                    w.box.left() > prev->box.right() + 3.0) {
                    continue;
                }
                // The leftmost candidate wins. No other is tried if the phrase breaks off later;
                // the search then goes on from another first word.
                if (!next || w.box.left() < next->box.left()) next = &w;
            }
            prev = next;
            if (next) box = box.united(next->box);
        }
        if (prev) return box;
    }
    return std::nullopt;
}

QList<PdfWord> PdfText::wordsAtTop(int page, double topMM, double tolerance) const {
    QList<PdfWord> out;
    for (const PdfWord& w : words) {
        if (w.page == page && std::abs(w.box.top() - topMM) <= tolerance) out << w;
    }
    std::sort(out.begin(), out.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    return out;
}

} // namespace testsupport
