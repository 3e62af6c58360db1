#pragma once

#include "FichierAdaptations.h"

#include <QDialog>
#include <QSet>

#include <memory>

class QCheckBox;
class QComboBox;
class QCompleter;
class QStringListModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace orvalis {

class AidesLecture;
class ChargementCarnet;
class MiseEnPageInterligne;

// The teacher's window of the pupils' reading aids: the pupils who have
// some, with the default for the others first; each change is saved to the
// settings file at once, over what another window may have saved meanwhile
// (FichierAdaptations). The preview shows a sample of the text in the
// chosen font and spacing; "Écouter" tries the voice. A line says which file
// keeps them; when it is the school's and this account cannot write it,
// nothing can be changed (saved in the user's file instead, they would not
// be read: the school's file wins). The name's field offers the pupils
// already in the class record book, so that a name is typed as they type it.
class FenetreAdaptations : public QDialog
{
    Q_OBJECT

public:
    FenetreAdaptations(AidesLecture &aides, const QString &texte, QWidget *parent = nullptr);
    ~FenetreAdaptations() override;

    // Reads the pupils' names of the record book in `dossierCarnet` once, on
    // a thread of its own, so that a slow share never freezes the window;
    // the field offers them when they are known. Closing stops the reading.
    void proposerNomsDuCarnet(const QString &dossierCarnet);
    // What the name's field offers, without regard to case.
    QCompleter *completion() const { return m_completion; }

    const Adaptations &adaptations() const { return m_fichier.lues(); }
    // The beginning of the text the preview shows (a sentence of ours when there is none).
    static QString extrait(const QString &texte);

private:
    void remplirListe(int ligne);
    void choisir(int ligne);
    void montrerApercu();
    Adaptation lireFormulaire() const;
    void ajouter();
    void modifier();
    void retirer();
    void ecouter();
    // The list's line of that pupil, 0 (the others') when there is none.
    int ligneDe(const QString &nom) const;
    // Saves `voulues`; on failure the message says why.
    bool enregistrer(const Adaptations &voulues);
    // The name in the field; empty, with the reason shown, when it cannot be one.
    QString nomValide(const QString &siVide);
    void signaler(const QString &texte);
    void montrerNoms();

    AidesLecture &m_aides;
    FichierAdaptations m_fichier;
    QListWidget *m_eleves = nullptr;
    QLineEdit *m_nom = nullptr;
    QComboBox *m_police = nullptr;
    QSpinBox *m_taille = nullptr;
    QComboBox *m_interligne = nullptr;
    QSpinBox *m_espaceMots = nullptr;
    QCheckBox *m_lectureVoix = nullptr;
    QPushButton *m_ajouter = nullptr, *m_modifier = nullptr, *m_retirer = nullptr, *m_ecouter = nullptr;
    QPlainTextEdit *m_apercu = nullptr;
    MiseEnPageInterligne *m_miseEnPage = nullptr;
    QLabel *m_etatVoix = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_lieu = nullptr;
    bool m_modifiable = true;
    QStringListModel *m_nomsCarnet = nullptr;
    QCompleter *m_completion = nullptr;
    // The record book read in the background; only its names are kept.
    std::unique_ptr<ChargementCarnet> m_lectureNoms;
    QSet<QString> m_nomsLus;
};

} // namespace orvalis
