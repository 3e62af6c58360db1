#pragma once

// Included once by each test program that builds widgets, so that it runs
// alone or under ctest alike: no screen needed, and the private runtime
// folder Qt wants.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

static void environnementDuProgramme()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        static QTemporaryDir execution;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    }
}
Q_CONSTRUCTOR_FUNCTION(environnementDuProgramme)
