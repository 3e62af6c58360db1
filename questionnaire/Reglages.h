#pragma once

#include <QString>
#include <QStringList>

namespace orvalis {

// The program's settings and the fixed places built from them.
struct Reglages
{
    Reglages() = default;
    Reglages(QString nomTuteur, QString dossierC)
        : teacherName(std::move(nomTuteur)), driveC(std::move(dossierC))
    {
    }

    QString teacherName;
    // The Argon2id hash of the teacher's password; empty when the school
    // sets none, and the name alone then gives the rights.
    QString teacherPassword;
    QString driveC; // the folder that stands for drive "c:"
    bool carnet = true; // pupils' results go to the class record book
    // Set when a settings file exists but cannot be trusted (unreadable, not
    // a file, a key the program does not know, a value that is not UTF-8):
    // nobody has the teacher's rights then, and this French message says why.
    QString probleme;
    // The one file the pupils' reading aids are read from and written to: the
    // first of the files read that holds any of them, else the last one (the
    // user's own). Empty for settings that were not read from files: see
    // fichierDesAdaptations().
    QString fichierAdaptations;

    // Whether `nom` is the teacher's: it gets the rights, after the password
    // when there is one.
    bool estTuteur(const QString &nom) const;
    bool motDePasseExige() const { return !teacherPassword.isEmpty(); }
    // fichierAdaptations, or the user's own file for settings made by hand.
    QString fichierDesAdaptations() const;

    QString dossierTextes() const;
    QString dossierQuestionnaires() const;
    QString fichierManuel() const;
    QString dossierCarnet() const;
    QString dossierResultats() const; // where a pupil's results go as PDF

    // Reads the INI file. Only a missing file gives the defaults; a missing
    // key takes its default.
    static Reglages lire(const QString &fichierIni);
    // Reads the INI files in their order of priority: each key comes from the
    // first file that holds it. Missing files are skipped; any one that exists
    // and cannot be trusted leaves nobody the teacher, and `probleme` names it.
    static Reglages lire(const QStringList &fichiers);
    // $XDG_CONFIG_HOME/orvalis/orvalis.conf
    static QString fichierParDefaut();
    // The school's folder of settings, which only the administrator writes.
    static QString dossierEcole();
    // The files the program reads, the first winning: the school's
    // (dossierEcole()), whatever the environment says, then those of the
    // other folders of $XDG_CONFIG_DIRS, then the user's (fichierParDefaut()).
    static QStringList fichiersDuSysteme();
    // The same with `dossierFixe` in the school's folder's place.
    static QStringList fichiersDuSysteme(const QString &dossierFixe);
    static QString teacherNameParDefaut();
    // $XDG_DATA_HOME/orvalis/c
    static QString driveCParDefaut();

    // The keys a settings file may hold, as QSettings names them ("key" in
    // [General], "group/key" elsewhere). The reading aids' groups
    // ([adaptations], [eleve1]...) are known besides.
    static const QStringList &clesConnues();
};

} // namespace orvalis
