/*
 * Sets up the shared table with its data source, and finds or starts the system calculator for
 * both windows.
 */
#include "viewer/U_DM_BL.h"

#include "platform/desktop/Activate.h"
#include "platform/desktop/Process.h"
#include "platform/desktop/WindowSearch.h"

#include <optional>

TDM_BL* DM_BL = nullptr;

TDM_BL::TDM_BL(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DM_BL"));
    Tbl_BL = new TTable(this);
    Tbl_BL->setName(QStringLiteral("Tbl_BL"));
    DS_BL = new TDataSource(this);
    DS_BL->setName(QStringLiteral("DS_BL"));
    DS_BL->setDataSet(Tbl_BL);
    // Typing in a bound control does not put the table into edit mode.
    DS_BL->setAutoEdit(false);
}

void RunCalculator() {
    // Both searches first, whatever the first one finds.
    const std::optional<unsigned long> first = FindWindowA(nullptr, "calculator");
    const std::optional<unsigned long> second = FindWindowA(nullptr, "calculadora");
    if (!first && !second) {
        StartCalculator(); // a failing start passes silently
        return;
    }
    // When both titles are found, the second call comes last, so that window is the one asked to
    // end up in front.
    if (first) SetForegroundWindow(*first);
    if (second) SetForegroundWindow(*second);
}
