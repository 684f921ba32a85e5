#include "platform/ui/ClassicLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

QPalette classicPalette() {
    const QColor face(192, 192, 192);   // clBtnFace
    const QColor shadow(128, 128, 128); // clBtnShadow
    const QColor black(0, 0, 0);        // clWindowFrame, the dark 3-D shadow, text
    const QColor white(255, 255, 255);  // clWindow, clBtnHighlight
    const QColor gray(128, 128, 128);   // clGrayText

    QPalette pal(black, face, white, shadow, QColor(160, 160, 160), black, white, white, face);
    pal.setColor(QPalette::Midlight, face); // the 3-D light, as the face in this scheme
    pal.setColor(QPalette::Shadow, black);
    pal.setColor(QPalette::ButtonText, black);
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225)); // clInfoBk
    pal.setColor(QPalette::ToolTipText, black);
    pal.setColor(QPalette::AlternateBase, white);
    pal.setColor(QPalette::PlaceholderText, gray);
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    pal.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    // Disabled text is grey, etched with the highlight by the style; an edit keeps its white.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, gray);
    pal.setColor(QPalette::Disabled, QPalette::Base, white);
    // The classic scheme has one selection colour, focused or not.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    return pal;
}

void UseClassicLook() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    QApplication::setPalette(classicPalette());
}
