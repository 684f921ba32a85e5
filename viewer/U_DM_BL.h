#pragma once
// The data module: the program's one table, Tbl_BL, and its data source, DS_BL.

#include "platform/data/DataSource.h"
#include "platform/data/Table.h"

#include <QObject>

class TDM_BL : public QObject {
    Q_OBJECT
public:
    explicit TDM_BL(QObject* owner = nullptr);

    TTable* Tbl_BL;
    TDataSource* DS_BL;
};

// The single data module, created at start-up before the main window; forms bind to
// "DM_BL.DS_BL".
extern TDM_BL* DM_BL;

// Brings the system calculator to the front, or starts it.
void RunCalculator();
