#include "platform/ui/Glyphs.h"

#include <QFile>

// The resource lives in a static library: it must be pulled in by name.
static void initGlyphResource() {
    Q_INIT_RESOURCE(glyphs);
}

QPixmap Glyph(const QString& name) {
    static const bool initialised = (initGlyphResource(), true);
    Q_UNUSED(initialised);
    if (name.isEmpty()) return {};
    const QString path =
        name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/glyphs/") + name;
    return QPixmap(path);
}
