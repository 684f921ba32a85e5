#pragma once

#include <QDialog>

class QKeyEvent;
class TImage;
class TLabel;
class TPanel;

// The About box: the company's illustration and four rows of facts about the program. It has
// no button; only the title bar's close box (or Alt+F4) closes it.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner);
    ~TAboutBox() override;

    TPanel* Panel1;
    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Comments;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label7;
    TLabel* Label6;

protected:
    // A Qt dialog closes on Esc; this one must stay open.
    void keyPressEvent(QKeyEvent* event) override;
};

// Holds the box between its creation and its freeing within one handler; read at no other time.
extern TAboutBox* AboutBox;
