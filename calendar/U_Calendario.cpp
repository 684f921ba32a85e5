#include "calendar/U_Calendario.h"

#include "calendar/YearCal.h"
#include "platform/format/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "ui_U_Calendario.h"

#include <QCloseEvent>
#include <QKeyEvent>

TF_Calendario* F_Calendario = nullptr;

TF_Calendario::TF_Calendario(QWidget* owner) : QDialog(owner) {
    Q_INIT_RESOURCE(calendar);
    Ui::TF_Calendario ui;
    ui.setupUi(this);
    // A fixed single border without any title-bar button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(599, 382);
    centerOnScreen(this);
    Panel1 = ui.Panel1;
    BB_Fechar = ui.BB_Fechar;
    SB_Anterior = ui.SB_Anterior;
    SB_Atual = ui.SB_Atual;
    SB_Proximo = ui.SB_Proximo;
    Label1 = ui.Label1;
    ScrollBox1 = ui.ScrollBox1;
    DRYearCal2 = ui.DRYearCal2;
    // The scroll box shows the calendar at its own size, without scroll bars.
    ScrollBox1->setWidget(DRYearCal2);
    // The description's colour names are system colours, known only at run time.
    DRYearCal2->setColor(clHighlightText());
    applyUiFonts(this);

    connectHandler(BB_Fechar, &QAbstractButton::clicked, this, &TF_Calendario::BB_FecharClick);
    connectHandler(SB_Anterior, &QAbstractButton::clicked, this, &TF_Calendario::SB_AnteriorClick);
    connectHandler(SB_Atual, &QAbstractButton::clicked, this, &TF_Calendario::SB_AtualClick);
    connectHandler(SB_Proximo, &QAbstractButton::clicked, this, &TF_Calendario::SB_ProximoClick);
}

TF_Calendario::~TF_Calendario() = default;

void TF_Calendario::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    guard([&] { FormResize(this); });
}

void TF_Calendario::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TF_Calendario::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ends the modal show with the result cancel.
void TF_Calendario::BB_FecharClick(QObject*) {
    reject();
}

void TF_Calendario::FormResize(QObject*) {
    uint16_t year, month, day;
    DecodeDate(Date(), year, month, day);
    const QString today =
        FormatDateTime(QStringLiteral(" dddd, d  \"de\" mmmm \"de\" yyyy"), Now());
    DRYearCal2->setYear(year);
    Label1->setCaption(today);
    SB_Atual->setText(QString::number(year));
    BB_Fechar->setFocus();
}

void TF_Calendario::SB_AnteriorClick(QObject*) {
    DRYearCal2->setYear(DRYearCal2->Year() - 1);
}

void TF_Calendario::SB_ProximoClick(QObject*) {
    DRYearCal2->setYear(DRYearCal2->Year() + 1);
}

void TF_Calendario::SB_AtualClick(QObject*) {
    uint16_t year, month, day;
    DecodeDate(Date(), year, month, day);
    DRYearCal2->setYear(year);
}
