#pragma once

#include "ui_U_About.h"

#include <QDialog>

// The About box: the company's illustration and four rows of facts about the program. It has
// no button; only the title bar's close box (or Alt+F4) closes it.
class TAboutBox : public QDialog, public Ui::TAboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner);
};

// Holds the box between its creation and its freeing within one handler; read at no other time.
extern TAboutBox* AboutBox;
