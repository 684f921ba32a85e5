#pragma once
// The original platform's colour names: fixed colours, and system colours taken from the palette.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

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

// The system colours come from the palette of w when given (a control whose palette was set),
// else from the application's.
inline QPalette systemPalette(const QWidget* w) {
    return w ? w->palette() : QApplication::palette();
}

inline QColor clBtnFace(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Button);
}
inline QColor clWindow(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Base);
}
inline QColor clWindowText(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::WindowText);
}
inline QColor clHighlight(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Highlight);
}
inline QColor clHighlightText(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::HighlightedText);
}
inline QColor clInfoBk(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::ToolTipBase);
}
// The frame of windows and of the default button; Qt's palette keeps it as its darkest role.
inline QColor clWindowFrame(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Shadow);
}
inline QColor clBtnHighlight(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Light);
}
inline QColor clBtnShadow(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Dark);
}
inline QColor clGrayText(const QWidget* w = nullptr) {
    return systemPalette(w).color(QPalette::Disabled, QPalette::WindowText);
}

// A control's font colour is one palette role, the same whether its window is active or not.
inline QColor fontColorOf(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(QPalette::Active, role);
}
inline void setFontColorOf(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, role, color);
    w->setPalette(pal);
}
