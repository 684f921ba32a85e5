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

// The box while WithForm holds it, within one handler; nullptr at any other time.
extern TAboutBox* AboutBox;
