#pragma once
// The original platform's colour names: fixed colours, and system colours taken from the palette.

#include <QApplication>
#include <QColor>
#include <QPalette>

inline QColor clBlack() {
    return QColor(0, 0, 0);
}
inline QColor clMaroon() {
    return QColor(128, 0, 0);
}
inline QColor clNavy() {
    return QColor(0, 0, 128);
}
inline QColor clRed() {
    return QColor(255, 0, 0);
}
inline QColor clBlue() {
    return QColor(0, 0, 255);
}
inline QColor clFuchsia() {
    return QColor(255, 0, 255);
}
inline QColor clWhite() {
    return QColor(255, 255, 255);
}

inline QColor clBtnFace() {
    return QApplication::palette().color(QPalette::Button);
}
inline QColor clWindow() {
    return QApplication::palette().color(QPalette::Base);
}
inline QColor clWindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}
inline QColor clHighlight() {
    return QApplication::palette().color(QPalette::Highlight);
}
inline QColor clHighlightText() {
    return QApplication::palette().color(QPalette::HighlightedText);
}
inline QColor clInfoBk() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}
inline QColor clWindowFrame() {
    return QColor(0, 0, 0);
}
inline QColor clBtnHighlight() {
    return QApplication::palette().color(QPalette::Light);
}
inline QColor clBtnShadow() {
    return QApplication::palette().color(QPalette::Dark);
}
inline QColor clGrayText() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}
