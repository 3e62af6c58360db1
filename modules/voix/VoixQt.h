#pragma once

#include "MorceauxADire.h"
#include "Voix.h"

#include <QTextToSpeech>

#include <functional>
#include <memory>

namespace orvalis {

// The voice of Qt TextToSpeech through speech-dispatcher, in French. The
// engine is started at the first question about it, not with the program.
// A text is said piece by piece (MorceauxADire): the speech service gets one
// piece, and the next when it has said it, so that the window never waits
// for it, whatever the length of the text.
class VoixQt : public Voix
{
public:
    // `sortieSon` tells whether the machine has somewhere to send sound.
    explicit VoixQt(const QString &moteur = QString(), std::function<bool()> sortieSon = sortieSonPresente);
    ~VoixQt() override;

    QString indisponible() override;
    void dire(const QString &texte) override;
    void taire() override;

    // null until the engine is started or when it cannot be.
    QTextToSpeech *moteur() const { return m_moteur.get(); }
    // Whether pieces of the text wait their turn.
    bool morceauxEnAttente() const { return m_morceaux.reste(); }

    // A sound card, or a sound server of the session.
    static bool sortieSonPresente();

private:
    void preparer();
    void direSuivant();
    void etatChange(QTextToSpeech::State etat);

    QString m_nomMoteur;
    std::function<bool()> m_sortieSon;
    std::unique_ptr<QTextToSpeech> m_moteur;
    bool m_prepare = false;
    QString m_raison;
    MorceauxADire m_morceaux;
    QMetaObject::Connection m_etats;
    // The piece last handed to the engine: not begun yet, or being said.
    enum class Morceau { aucun, envoye, dit } m_morceau = Morceau::aucun;
};

} // namespace orvalis
