#pragma once
// Where the program's own files are.
#include <QString>

// The program folder: $QENTA_HOME when set, else the folder holding the executable.
QString ProgramFolder();
// ProgramFolder() + "/" + name.
QString ProgramPath(const QString& name);
