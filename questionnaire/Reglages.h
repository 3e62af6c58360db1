#pragma once

#include <QString>

namespace orvalis {

// The program's settings and the fixed places built from them.
struct Reglages
{
    QString teacherName;
    QString driveC; // the folder that stands for drive "c:"
    bool carnet = true; // pupils' results go to the class record book

    QString dossierTextes() const;
    QString dossierQuestionnaires() const;
    QString fichierManuel() const;
    QString dossierCarnet() const;

    // Reads the INI file; a missing key takes its default.
    static Reglages lire(const QString &fichierIni);
    // $XDG_CONFIG_HOME/orvalis/orvalis.conf
    static QString fichierParDefaut();
    static QString teacherNameParDefaut();
    // $XDG_DATA_HOME/orvalis/c
    static QString driveCParDefaut();
};

} // namespace orvalis
