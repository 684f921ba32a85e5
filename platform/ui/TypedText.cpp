/*
 * Decides from a key event's text and modifiers whether it types a character, and from a widget's
 * property or class whether it takes one.
 */
#include "platform/ui/TypedText.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool isTypedText(const QKeyEvent* e) {
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool claimTypedShortcut(QEvent* e) {
    // The type is tested first because only then is the cast to a key event valid.
    if (e->type() != QEvent::ShortcutOverride || !isTypedText(static_cast<QKeyEvent*>(e)))
        return false;
    e->accept();
    return true;
}

bool takesTypedCharacters(const QWidget* w) {
    if (!w) return false;
    const QVariant flag = w->property("TakesTypedCharacters");
    // A property that is set overrides the class, so false excludes even a line edit.
    if (flag.isValid()) return flag.toBool();
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return false;
}
