#pragma once

#include "FichierAdaptations.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace orvalis {

class AidesLecture;
class MiseEnPageInterligne;

// The teacher's window of the pupils' reading aids: the pupils who have
// some, with the default for the others first; each change is saved to the
// settings file at once, over what another window may have saved meanwhile
// (FichierAdaptations). The preview shows a sample of the text in the
// chosen font and spacing; "Écouter" tries the voice. A line says which file
// keeps them; when it is the school's and this account cannot write it,
// nothing can be changed (saved in the user's file instead, they would not
// be read: the school's file wins).
class FenetreAdaptations : public QDialog
{
    Q_OBJECT

public:
    FenetreAdaptations(AidesLecture &aides, const QString &texte, QWidget *parent = nullptr);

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
};

} // namespace orvalis
