/*
 * Turns rendered pages back into text by chaining two command-line tools: pdftoppm cuts a region
 * of one PDF page into a grey PNG in a temporary folder, and tesseract reads a picture as text.
 * Both go through one helper that waits for the program and turns a bad exit into an error
 * message. A picture file goes straight to the second tool.
 */
#include "tests/support/PageOcr.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {

namespace {

// Enough for a 10-point line to be read reliably.
constexpr int kDpi = 300;

bool run(const QString& program, const QStringList& args, QString* error, QByteArray* out) {
    QProcess p;
    // One thread is plenty for a line, and kinder to tests running side by side.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"OMP_THREAD_LIMIT"_qs, u"1"_qs);
    p.setProcessEnvironment(env);
    p.start(program, args);
    // A program that cannot be started ends here too, as waitForFinished then returns false.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) {
            *error = program + u" failed: "_qs + p.errorString() + u" "_qs +
                     QString::fromLocal8Bit(p.readAllStandardError());
        }
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return true;
}

// Tesseract on one picture file, read as a single line of text or as a block.
QString ocr(const QString& picture, QString* error, bool block = false) {
    QByteArray out;
    const QString mode = block ? u"6"_qs : u"7"_qs;
    if (!run(u"tesseract"_qs, {picture, u"stdout"_qs, u"--psm"_qs, mode, u"-l"_qs, u"eng"_qs},
             error, &out)) {
        return QString();
    }
    return QString::fromUtf8(out).trimmed();
}

} // namespace

QString readPdfLine(const QString& pdfPath, int page, const QRectF& textBoxMM, QString* error) {
    const QRectF regionMM = textBoxMM.adjusted(-0.5, -0.8, 0, 0.8);
    QTemporaryDir dir;
    // At 300 dpi a width of 10 mm becomes 118 pixels.
    const auto px = [](double mm) { return QString::number(qRound(mm / 25.4 * kDpi)); };
    const QString stem = dir.filePath(u"line"_qs);
    // pdftoppm counts pages from 1.
    const QString n = QString::number(page + 1);
    if (!run(u"pdftoppm"_qs,
             {u"-r"_qs, QString::number(kDpi), u"-gray"_qs, u"-png"_qs, u"-singlefile"_qs, u"-f"_qs,
              n, u"-l"_qs, n, u"-x"_qs, px(regionMM.left()), u"-y"_qs, px(regionMM.top()), u"-W"_qs,
              px(regionMM.width()), u"-H"_qs, px(regionMM.height()), pdfPath, stem},
             error, nullptr)) {
        return QString();
    }
    return ocr(stem + u".png"_qs, error);
}

QString readPictureLine(const QString& picturePath, QString* error, bool block) {
    return ocr(picturePath, error, block);
}

QString plainText(const QString& text) {
    QString out;
    // Decomposing splits Ã into A and a combining tilde, which is then dropped: "São  Paulo"
    // becomes "SAO PAULO".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) out += c.toUpper();
    }
    return out.simplified();
}

} // namespace testsupport
