/*
 * Runs a modal calendar window around DRYearCal2, which holds the displayed year. Each resize
 * passes through FormResize, which returns to the current year and renews the date caption, while
 * the three year buttons only call setYear. The window manager's close request is refused, so the
 * dialog ends through reject().
 */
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

#include <QCloseEvent>

TF_Calendario* F_Calendario = nullptr;

TF_Calendario::TF_Calendario(QWidget* owner) : QDialog(owner) {
    Q_INIT_RESOURCE(calendar);
    setupUi(this);
    // A fixed single border without any title-bar button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setupForm(this, foCentred | foIgnoreEscape);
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

void TF_Calendario::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // setYear can paint at once and throw, and no exception may pass out of a Qt event handler.
    guard([&] { FormResize(this); });
}

void TF_Calendario::closeEvent(QCloseEvent* event) {
    event->ignore();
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
    // A resize while another year is displayed also comes back to the current one.
    DRYearCal2->setYear(year);
    Label1->setCaption(today);
    SB_Atual->setText(QString::number(year));
    BB_Fechar->setFocus();
}

// setYear adds 1900 to values below 100, so a step back from 100 asks for 99 and shows 1999.
void TF_Calendario::SB_AnteriorClick(QObject*) {
    DRYearCal2->setYear(DRYearCal2->Year() - 1);
}

void TF_Calendario::SB_ProximoClick(QObject*) {
    DRYearCal2->setYear(DRYearCal2->Year() + 1);
}

// The date is read again at each press, so after midnight on New Year's Eve this goes to the new
// year even if the button's caption still has the old one.
void TF_Calendario::SB_AtualClick(QObject*) {
    uint16_t year, month, day;
    DecodeDate(Date(), year, month, day);
    DRYearCal2->setYear(year);
}
