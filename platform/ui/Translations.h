#pragma once
// Qt's own texts (the file dialog's labels, buttons and column titles, the print dialog) in the
// language of the regional settings, from the translations that Qt ships. The program's own
// texts are fixed and never translated.

#include <QLocale>

// Loads Qt's translations for locale (the system's, unless the default was changed), replacing
// those loaded before; a language Qt has no translation for keeps Qt's English texts. Call after
// the application object exists, before any window.
void LoadQtTranslations(const QLocale& locale = QLocale());
