#pragma once

#include "AvisAttente.h"
#include "DossierCarnet.h"

#include <QObject>
#include <QTimer>

namespace orvalis {

struct Reglages;

// The program's class record book: the records of this run go to the folder
// of the settings, and those that could not be written are tried again every
// half minute and when the program ends; what is still left then waits in a
// local folder for the next run. While records wait, a notice in the record
// book's folder (AvisAttente) tells the teacher's record book so, from the
// first refusal until they are written. Nothing is ever shown to the pupil.
class CarnetClasse : public QObject
{
    Q_OBJECT

public:
    // `reserve`: the local folder where what could not be written waits for
    // the next run.
    CarnetClasse(const Reglages &reglages, const QString &reserve = reserveParDefaut(), QObject *parent = nullptr);
    ~CarnetClasse() override;

    // Off with "carnet=false": nothing is recorded, the folder can still be read.
    bool actif() const { return m_actif; }
    // Whether the teacher's rights, and so this record book, ask for a password.
    bool protege() const { return m_protege; }
    void noter(const Enregistrement &enregistrement);
    void reessayer();
    DossierCarnet &dossier() { return m_dossier; }
    // A new try is due within intervalleEssais.
    bool essaiProgramme() const { return m_essais.isActive(); }

    static constexpr int intervalleEssais = 30000; // ms
    // $XDG_DATA_HOME/orvalis/carnet-en-attente
    static QString reserveParDefaut();

private:
    // After each try: the notice says what waits, or goes when nothing does.
    void signalerAttente();

    bool m_actif;
    bool m_protege;
    QString m_reserve;
    DossierCarnet m_dossier;
    QTimer m_essais;
    std::optional<AvisAttente> m_avis; // the notice as last written
    bool m_avisPossible = false;       // a notice of this machine may be there
    QDateTime m_depuis;                // the first refusal of what waits
};

} // namespace orvalis
