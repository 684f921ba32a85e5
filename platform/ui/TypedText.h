#pragma once
// Typed characters: which keys type text, and which controls take it, so that a letter alone
// goes to an edit and not to a button's accelerator.

class QEvent;
class QKeyEvent;
class QWidget;

// A printable character typed without Ctrl, Alt or Meta: input for an edit, not a shortcut.
bool isTypedText(const QKeyEvent* e);

// Accepts the shortcut override of a typed character for an edit, so that the character goes to
// the edit and not to a single-letter shortcut of its window; true when it did.
bool claimTypedShortcut(QEvent* e);

// True when the widget takes typed characters (edits, memos, spin boxes, editable combo boxes);
// a widget may say so itself with the property TakesTypedCharacters.
bool takesTypedCharacters(const QWidget* w);
