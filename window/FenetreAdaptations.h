#pragma once

#include "Adaptations.h"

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
// settings file at once. The preview shows a sample of the text in the
// chosen font and spacing; "Écouter" tries the voice.
class FenetreAdaptations : public QDialog
{
    Q_OBJECT

public:
    FenetreAdaptations(AidesLecture &aides, const QString &texte, QWidget *parent = nullptr);

    const Adaptations &adaptations() const { return m_adaptations; }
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
    bool enregistrer();
    void signaler(const QString &texte);

    AidesLecture &m_aides;
    Adaptations m_adaptations;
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
};

} // namespace orvalis
