#include "viewer/U_DM_BL.h"

TDM_BL* DM_BL = nullptr;

TDM_BL::TDM_BL(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_BL"));
    Tbl_BL = new TTable(this);
    Tbl_BL->setName(QStringLiteral("Tbl_BL"));
    DS_BL = new TDataSource(this);
    DS_BL->setName(QStringLiteral("DS_BL"));
    DS_BL->setDataSet(Tbl_BL);
    DS_BL->setAutoEdit(false);
}

void RunCalculator()
{
}
