#pragma once

#include "Adaptations.h"
#include "Dialogues.h"
#include "Voix.h"

#include <QObject>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QShortcut;

namespace orvalis {

class MiseEnPageInterligne;

// The reading aids of the pupil signed in, put on the text box: its font, its
// line and word spacing, and F5 to read it aloud. Until a pupil has aids the
// text box is not touched at all. The voice is made the first time it is needed.
class AidesLecture : public QObject
{
    Q_OBJECT

public:
    using FabriqueVoix = std::function<std::unique_ptr<Voix>()>;

    // `policeDOrigine`: the box's own font, which it gets back for a pupil with no aids.
    AidesLecture(QPlainTextEdit &text1, QFont policeDOrigine, QString fichierIni, FabriqueVoix fabrique);
    ~AidesLecture() override;

    // The aids of this pupil as the settings file says now ("" for none).
    void appliquer(const QString &eleve);
    const Adaptation &adaptation() const { return m_adaptation; }
    const QString &fichierIni() const { return m_fichierIni; }
    // Another settings file, another voice: for a test's own.
    void placerFichierIni(const QString &fichierIni) { m_fichierIni = fichierIni; }
    void placerFabriqueVoix(FabriqueVoix fabrique);

    // The font the text box shows with these aids.
    static QFont police(const Adaptation &adaptation);
    // For the reply dialog; `texte` is what is read aloud.
    AidesDialogue pourDialogue(const QString &texte);

    Voix &voix();
    // Reads aloud when the pupil's aids say so and the voice can.
    void dire(const QString &texte);
    // F5 in the text box: the selection, or the whole text.
    void lireTexte();

private:
    QPlainTextEdit &m_text1;
    QString m_fichierIni;
    FabriqueVoix m_fabrique;
    std::unique_ptr<Voix> m_voix;
    Adaptation m_adaptation;
    QFont m_policeDOrigine;
    MiseEnPageInterligne *m_miseEnPage = nullptr;
    QShortcut *m_f5 = nullptr;
};

} // namespace orvalis
