#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {

const char* const kFontFiles[] = {
    "/usr/share/wine/fonts/ms_sans_serif.ttf",  // the 13-px strike: the 8-point face
    "/usr/share/wine/fonts/sserife.fon",        // 8, 10 and 12-point strikes
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
};

// Both MS Sans Serif files register under one family; fontconfig tells them apart by foundry.
// Qt picks the 11-px strike of sserife.fon for an 11 px request, whose "0" is a pixel too wide.
const char* const kSansSerif8 = "MS Sans Serif [Wine]";
const char* const kSansSerif10 = "MS Sans Serif [unknown]";
const char* const kScalableSans = "Liberation Sans";

bool isSansSerif(const QString& face)
{
    return face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || face.startsWith(QLatin1String("MS Sans Serif ["), Qt::CaseInsensitive);
}

bool isKnownFace(const QString& face)
{
    return isSansSerif(face) || face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
}

// Maps point-sized fonts of the form descriptions when a widget is first polished.
class FontPolisher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            applyOne(static_cast<QWidget*>(watched));
        return false;
    }
    static void applyOne(QWidget* w)
    {
        if (!w->testAttribute(Qt::WA_SetFont))
            return;
        const QFont f = w->font();
        if (f.pixelSize() > 0 || f.pointSize() <= 0 || !isKnownFace(f.family()))
            return;
        w->setFont(uiFont(f.family(), pointsToPixels(f.pointSize()), f.bold(), f.italic()));
    }
};

QtMessageHandler previousHandler = nullptr;

// Qt warns on every layout with a bitmap face that it has no bearings to compute; the text
// is laid out correctly all the same.
void dropBearingWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Failed to compute left/right minimum bearings")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int pointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

void registerFonts()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    previousHandler = qInstallMessageHandler(dropBearingWarnings);
    for (const char* file : kFontFiles) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    QApplication::setFont(uiFont(QStringLiteral("MS Sans Serif"), 11));
    qApp->installEventFilter(new FontPolisher(qApp));
}

QFont uiFont(const QString& face, int px, bool bold, bool italic)
{
    QFont font;
    if (isSansSerif(face)) {
        if (px <= 11) {
            font.setFamily(QString::fromLatin1(kSansSerif8));
            font.setPixelSize(13);  // the file's only strike; 13 px high, 11 px character height
        } else if (px <= 13) {
            font.setFamily(QString::fromLatin1(kSansSerif10));
            font.setPixelSize(13);
        } else {
            font.setFamily(QString::fromLatin1(kScalableSans));
            font.setPixelSize(px);
        }
        // Set either way, so that a regular font never inherits a bold parent's spacing.
        font.setLetterSpacing(QFont::AbsoluteSpacing, bold && px <= 13 ? 1 : 0);
    } else if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
        font.setFamily(QString::fromLatin1(kScalableSans));
        font.setPixelSize(px);
    } else {
        font.setFamily(face);
        font.setPixelSize(px);
    }
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

bool hasBoldOverhang(const QFont& font)
{
    return font.bold() && font.letterSpacingType() == QFont::AbsoluteSpacing
        && font.letterSpacing() == 1 && isSansSerif(font.family());
}

void applyUiFonts(QWidget* root)
{
    FontPolisher::applyOne(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        FontPolisher::applyOne(child);
}

void drawUiText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    painter.drawText(rect, flags, text);
    if (hasBoldOverhang(painter.font()))
        painter.drawText(rect.translated(1, 0), flags, text);
}
