#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace {

const char* const kFontFiles[] = {
    "/usr/share/wine/fonts/ms_sans_serif.ttf", // the 13-px strike: the 8-point face
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
};

// The 8, 10 and 12-point strikes of MS Sans Serif as Windows bitmap fonts.
const char* const kSansSerifFon = "/usr/share/wine/fonts/sserife.fon";

// Both MS Sans Serif faces register under one family; fontconfig tells them apart by foundry.
const char* const kSansSerif8 = "MS Sans Serif [Wine]";
const char* const kSansSerif10 = "MS Sans Serif [sserife]";
const char* const kScalableSans = "Liberation Sans";

bool isSansSerif(const QString& face) {
    return face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
           face.startsWith(QLatin1String("MS Sans Serif ["), Qt::CaseInsensitive);
}

bool isKnownFace(const QString& face) {
    return isSansSerif(face) || face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 ||
           face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
}

// Maps point-sized fonts of the form descriptions when a widget is first polished.
class FontPolisher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            applyOne(static_cast<QWidget*>(watched));
        return false;
    }
    static void applyOne(QWidget* w) {
        if (!w->testAttribute(Qt::WA_SetFont)) return;
        const QFont f = w->font();
        if (f.pixelSize() > 0 || f.pointSize() <= 0 || !isKnownFace(f.family())) return;
        w->setFont(uiFont(f.family(), pointsToPixels(f.pointSize()), f.bold(), f.italic()));
    }
};

// Unicode of the Windows-1252 codes 0x80..0x9f; 0 where the code page leaves one undefined.
const char16_t kCp1252High[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178,
};

char32_t cp1252ToUnicode(unsigned code) {
    return code >= 0x80 && code < 0xa0 ? kCp1252High[code - 0x80] : code;
}

struct FtLibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FtFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// The strikes of sserife.fon carry only the font's own code-page charmap, which Qt does not use:
// every character would come from a fallback font, a monospaced one since fontconfig then finds
// no glyphs and calls the face monospaced. The 10-point strike is rewritten as a BDF font with
// Unicode encodings, which keeps its bitmaps and per-character advances. Empty on failure.
QByteArray sansSerif10AsBdf(const char* fonPath) {
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) return {};
    std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter> lib(rawLib);

    std::unique_ptr<FT_FaceRec_, FtFaceDeleter> face;
    for (FT_Long index = 0;; ++index) {
        FT_Face raw = nullptr;
        if (FT_New_Face(lib.get(), fonPath, index, &raw) != 0) return {};
        face.reset(raw);
        if (face->num_fixed_sizes == 1 && face->available_sizes[0].y_ppem == 13 * 64) break;
        if (index + 1 >= face->num_faces) return {};
    }
    if (face->num_charmaps < 1 || FT_Set_Charmap(face.get(), face->charmaps[0]) != 0 ||
        FT_Select_Size(face.get(), 0) != 0)
        return {};

    const int ascent = int(face->size->metrics.ascender >> 6);
    const int descent = int(-face->size->metrics.descender >> 6);
    QByteArray glyphs;
    int count = 0;
    int maxWidth = 0;
    FT_UInt glyphIndex = 0;
    for (FT_ULong code = FT_Get_First_Char(face.get(), &glyphIndex); glyphIndex != 0;
         code = FT_Get_Next_Char(face.get(), code, &glyphIndex)) {
        const char32_t ucs = cp1252ToUnicode(unsigned(code));
        if (ucs == 0 ||
            FT_Load_Glyph(face.get(), glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows > 0) continue;
        const int width = int(bitmap.width);
        const int rows = int(bitmap.rows);
        const int advance = int(slot->advance.x >> 6);
        maxWidth = std::max(maxWidth, std::max(width + slot->bitmap_left, advance));
        glyphs +=
            QStringLiteral(
                "STARTCHAR U+%1\nENCODING %2\nSWIDTH %3 0\nDWIDTH %4 0\nBBX %5 %6 %7 %8\nBITMAP\n")
                .arg(unsigned(ucs), 4, 16, QLatin1Char('0'))
                .arg(unsigned(ucs))
                .arg(advance * 72000 / (13 * 96))
                .arg(advance)
                .arg(width)
                .arg(rows)
                .arg(slot->bitmap_left)
                .arg(slot->bitmap_top - rows)
                .toLatin1();
        const int bytesPerRow = (width + 7) / 8;
        for (int y = 0; y < rows; ++y) {
            const auto* row = bitmap.buffer + y * bitmap.pitch;
            glyphs +=
                QByteArray(reinterpret_cast<const char*>(row), bytesPerRow).toHex().toUpper() +
                '\n';
        }
        glyphs += "ENDCHAR\n";
        ++count;
    }
    if (count == 0) return {};

    QByteArray bdf =
        QStringLiteral("STARTFONT 2.1\n"
                       "FONT -sserife-MS Sans Serif-Medium-R-Normal--13-100-96-96-P-70-ISO10646-1\n"
                       "SIZE 10 96 96\n"
                       "FONTBOUNDINGBOX %1 %2 0 %3\n"
                       "STARTPROPERTIES 14\n"
                       "FOUNDRY \"sserife\"\n"
                       "FAMILY_NAME \"MS Sans Serif\"\n"
                       "WEIGHT_NAME \"Medium\"\n"
                       "SLANT \"R\"\n"
                       "SETWIDTH_NAME \"Normal\"\n"
                       "PIXEL_SIZE 13\n"
                       "POINT_SIZE 100\n"
                       "RESOLUTION_X 96\n"
                       "RESOLUTION_Y 96\n"
                       "SPACING \"P\"\n"
                       "CHARSET_REGISTRY \"ISO10646\"\n"
                       "CHARSET_ENCODING \"1\"\n"
                       "FONT_ASCENT %4\n"
                       "FONT_DESCENT %5\n"
                       "ENDPROPERTIES\n"
                       "CHARS %6\n")
            .arg(maxWidth)
            .arg(ascent + descent)
            .arg(-descent)
            .arg(ascent)
            .arg(descent)
            .arg(count)
            .toLatin1();
    bdf += glyphs;
    bdf += "ENDFONT\n";
    return bdf;
}

QtMessageHandler previousHandler = nullptr;

// Qt warns on every layout with a bitmap face that it has no bearings to compute; the text
// is laid out correctly all the same.
void dropBearingWarnings(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("Failed to compute left/right minimum bearings")))
        return;
    if (previousHandler) previousHandler(type, context, message);
}

} // namespace

int pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

void registerFonts() {
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    previousHandler = qInstallMessageHandler(dropBearingWarnings);
    for (const char* file : kFontFiles) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    const QByteArray sansSerif10 = sansSerif10AsBdf(kSansSerifFon);
    if (!sansSerif10.isEmpty()) QFontDatabase::addApplicationFontFromData(sansSerif10);
    QApplication::setFont(uiFont(QStringLiteral("MS Sans Serif"), 11));
    qApp->installEventFilter(new FontPolisher(qApp));
}

QFont uiFont(const QString& face, int px, bool bold, bool italic) {
    QFont font;
    if (isSansSerif(face)) {
        if (px <= 11) {
            font.setFamily(QString::fromLatin1(kSansSerif8));
            font.setPixelSize(13); // the file's only strike; 13 px high, 11 px character height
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
    // No shaping: the faces' ligature and fraction substitutions would draw a stored "TM" as
    // one trade-mark sign, "..." as an ellipsis; every character is drawn as itself.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
}

QFont pixelFont(const QFont& font) {
    if (font.pixelSize() > 0) return font;
    return uiFont(font.family(), pointsToPixels(font.pointSize() > 0 ? font.pointSize() : 8),
                  font.bold(), font.italic());
}

bool hasBoldOverhang(const QFont& font) {
    return font.bold() && font.letterSpacingType() == QFont::AbsoluteSpacing &&
           font.letterSpacing() == 1 && isSansSerif(font.family());
}

void applyUiFonts(QWidget* root) {
    FontPolisher::applyOne(root);
    for (QWidget* child : root->findChildren<QWidget*>()) FontPolisher::applyOne(child);
}

void drawUiText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    painter.drawText(rect, flags, text);
    if (hasBoldOverhang(painter.font())) painter.drawText(rect.translated(1, 0), flags, text);
}
