#pragma once
// The main window in widget tests: the program's start-up, then one fresh window a test.

#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QApplication>
#include <QtTest>

// What the program sets up before its first window: the fonts, its title and the data module.
inline void startProgram() {
    Application().Initialize();
    Application().setTitle(QStringLiteral("KORVANE"));
    DM_BL = new TDM_BL(qApp);
}

// Makes and shows a main window as F_Manifesto; false when it does not come up.
[[nodiscard]] inline bool showManifesto(TF_Manifesto*& form) {
    form = new TF_Manifesto;
    F_Manifesto = form;
    form->show();
    form->activateWindow();
    // Focus checks need the window active, which the X server confirms after the exposure.
    return QTest::qWaitForWindowExposed(form) && QTest::qWaitForWindowActive(form);
}

// Closes the B/L table and deletes the main window.
inline void closeManifesto(TF_Manifesto*& form) {
    DM_BL->Tbl_BL->setActive(false);
    delete form;
    form = nullptr;
    F_Manifesto = nullptr;
}
