#pragma once

#include <QString>
#include <QStringList>

// Starts a program directly (no shell), detached from this process, shown as it shows itself.
// `program` is a path or a name looked up on PATH. False when it is not found or does not start.
bool StartProgram(const QString& program, const QStringList& arguments = {});

// Starts the desktop's calculator: the first known calculator program found on PATH.
// False when none is installed or it does not start.
bool StartCalculator();
